#pragma once
#include "engine/audio/synth/tone.h"

// Ready-made voices for the music beds: a small drum kit and a handful of pitched
// instruments. Each returns a fresh ToneDef the caller may adjust.
namespace engine::synth::instruments {

ToneDef Kick();
ToneDef SnareBody();
ToneDef SnareNoise();
ToneDef Hat();
ToneDef OpenHat();
ToneDef Shaker();
ToneDef Rim();
ToneDef Tom(float hz);
ToneDef Sleigh();

ToneDef SoftLead();     // triangle with vibrato
ToneDef SquareLead();   // narrow pulse, filtered
ToneDef SawLead();      // detuned saw, filtered
ToneDef Bell();         // sine with a long ring
ToneDef BellShimmer();  // the bright partial that goes with Bell, two octaves up
ToneDef Marimba();
ToneDef MarimbaTone();  // its fourth-harmonic knock
ToneDef Pizzicato();
ToneDef Pad();        // slow detuned saw
ToneDef WarmPad();    // slow sine and triangle
ToneDef Bass();       // round plucked bass
ToneDef DriveBass();  // gritty bass for the boss
ToneDef Arp();        // short plucked saw for arpeggios

}  // namespace engine::synth::instruments
