#pragma once

namespace session {

// The clinic's limits on how long a workstation may stay idle before it locks.
inline constexpr int DefaultIdleMinutes = 10;
inline constexpr int MinIdleMinutes = 1;
inline constexpr int MaxIdleMinutes = 480;

constexpr bool isIdleMinutesAllowed(int minutes)
{
    return minutes >= MinIdleMinutes && minutes <= MaxIdleMinutes;
}

}  // namespace session
