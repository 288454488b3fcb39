#pragma once

// The money pickup and the scene's money producer as object templates, defined in code.
namespace moneytemplates {
inline constexpr const char* kMoney = "Money";
inline constexpr const char* kProducer = "MoneyProducer";
void Ensure();
}  // namespace moneytemplates
