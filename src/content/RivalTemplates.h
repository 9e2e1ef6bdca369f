#pragma once
// The rivals: BMX riders in their own colours that the ride set-up puts on a level's paths.
namespace content {

inline constexpr const char* kRivalTemplates[] = {"RivalRed", "RivalBlue", "RivalGreen", "RivalOrange"};

}  // namespace content
