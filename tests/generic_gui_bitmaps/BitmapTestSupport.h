#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "generic/gui/NativeBitmapCanvas.h"

namespace bitmaptest {

// A service that records each request and answers with what deliver does.
class RecordingService : public VxGenGuiBitmapService {
public:
    std::vector<VxGenGuiBitmapRequest>* requests = nullptr;
    std::function<bool(const VxGenGuiBitmapRequest&)> deliver;

    bool draw(const VxGenGuiBitmapRequest& request) override {
        if (requests) requests->push_back(request);
        return deliver ? deliver(request) : true;
    }
};

// Installs a service on the canvas for the test's lifetime.
class ScopedService {
public:
    explicit ScopedService(std::unique_ptr<VxGenGuiBitmapService> service) {
        NativeBitmapCanvas::shared().setService(std::move(service));
    }
    ~ScopedService() { NativeBitmapCanvas::shared().setService(nullptr); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;
};

// One pixel of an image (x from the left, y from the top) as its RGBA bytes.
inline engine::Color4B at(const engine::Image& image, int x, int y) {
    const uint32_t v = image.pixelAt(x, y);
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 3) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ", " << int(actual.a) << ") instead of ("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ", " << int(expected.a) << ")";
}

// The smallest rectangle holding every pixel with alpha above threshold (x0, y0, x1, y1
// inclusive, y from the top); all -1 when there is none.
struct InkBox {
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    bool empty() const { return x0 < 0; }
};

inline InkBox inkBox(const engine::Image& image, int threshold = 64) {
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (at(image, x, y).a <= threshold) continue;
            if (box.empty()) box = {x, y, x, y};
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}

}  // namespace bitmaptest
