#pragma once

// The shape of an adventure board, shared by the scene builder and tests.
// Every cell position is computed by these functions, so cells of one row or column compare
// equal exactly.
namespace boardlayout {

inline constexpr int kRows = 6;
inline constexpr int kColumns = 9;
inline constexpr float kCellSize = 3;
inline constexpr float kFirstColumnX = -16;  // also MapManager.x_LeftPosition
inline constexpr float kTopRowY = 6;

inline constexpr float ColumnX(int column) {
    return kFirstColumnX + kCellSize * static_cast<float>(column);
}
inline constexpr float RowY(int row) {
    return kTopRowY - kCellSize * static_cast<float>(row);
}

inline constexpr float kBoardLeft = kFirstColumnX - kCellSize / 2;
inline constexpr float kBoardRight = ColumnX(kColumns - 1) + kCellSize / 2;
inline constexpr float kBoardTop = kTopRowY + kCellSize / 2;
inline constexpr float kBoardBottom = RowY(kRows - 1) - kCellSize / 2;
inline constexpr float kBoardMiddleY = (kBoardTop + kBoardBottom) / 2;

inline constexpr float kGeneratorX = -19.75f;  // the column of generators left of the board
inline constexpr float kSpawnX = 26;           // enemies enter just outside the view
inline constexpr float kLeftBoundaryX = -27;
inline constexpr float kRightBulletBoundaryX = 31;

// The view: half height 13.5 shows the board, the generators and the street at 16:9, with a
// band above the board for the card bar and one below for the level's progress.
inline constexpr float kOrthographicSize = 13.5f;
inline constexpr float kPreviewMinX = 24;  // enemy preview, seen from the panned camera
inline constexpr float kPreviewMaxX = 32;

}  // namespace boardlayout
