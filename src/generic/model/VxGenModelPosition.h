#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// A grid position (row, column). Row and column are -1 when created without arguments.
class VxGenModelPosition : public engine::Ref {
public:
    VxGenModelPosition() = default;
    VxGenModelPosition(int32_t row, int32_t col) : row_(row), col_(col) {}

    static engine::RefPtr<VxGenModelPosition> create() { return engine::makeRef<VxGenModelPosition>(); }
    static engine::RefPtr<VxGenModelPosition> create(int32_t row, int32_t col) {
        return engine::makeRef<VxGenModelPosition>(row, col);
    }
    // The shared position with row and column INT32_MIN, for cells without a place.
    static VxGenModelPosition* nullPosition();
    // The key "%d,%d" of row and col.
    static std::string mapKey(int32_t row, int32_t col);

    virtual int32_t getRow() const { return row_; }
    virtual void setRow(int32_t row) { row_ = row; }
    virtual int32_t getCol() const { return col_; }
    virtual void setCol(int32_t col) { col_ = col; }
    virtual std::string mapKey() const { return mapKey(row_, col_); }

    // True for another position with equal row and column.
    bool isEqual(const engine::Ref* other) const;
    bool isEqualToPosition(const VxGenModelPosition* other) const {
        return other && other->row_ == row_ && other->col_ == col_;
    }
    bool isEqualToPosition(int32_t row, int32_t col) const { return row_ == row && col_ == col; }
    // A new position moved by the offsets.
    engine::RefPtr<VxGenModelPosition> offset(int32_t rowOffset, int32_t colOffset) const {
        return create(row_ + rowOffset, col_ + colOffset);
    }
    // Moves this position by the offsets.
    void add(int32_t rowOffset, int32_t colOffset) {
        row_ += rowOffset;
        col_ += colOffset;
    }
    engine::RefPtr<VxGenModelPosition> copy() const { return create(row_, col_); }

private:
    int32_t row_ = -1;
    int32_t col_ = -1;
};
