// The State values of ADO's objects.
#pragma once

namespace ADO {

constexpr int adStateClosed = 0;
constexpr int adStateOpen = 1;

}  // namespace ADO
