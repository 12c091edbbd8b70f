#include "generic/model/VxGenModelPosition.h"

#include <limits>

VxGenModelPosition* VxGenModelPosition::nullPosition() {
    // Created on first use and kept for the life of the process.
    static VxGenModelPosition* const shared =
        new VxGenModelPosition(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min());
    return shared;
}

std::string VxGenModelPosition::mapKey(int32_t row, int32_t col) {
    return std::to_string(row) + "," + std::to_string(col);
}

bool VxGenModelPosition::isEqual(const engine::Ref* other) const {
    return isEqualToPosition(dynamic_cast<const VxGenModelPosition*>(other));
}
