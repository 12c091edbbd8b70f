/*
 * Turns a bitmap request into one call of a static Java method on the host class. The request's
 * kind picks the method's name and signature in hostMethod, and fill lays out the request's fields
 * as JNI values in that signature's order. draw looks the method up, builds the arguments with the
 * environment the lookup returned, makes the call and then clears a Java exception. The signature
 * table and fill depend on each other, so a kind changed in one has to be changed in the other.
 */
#include "generic/gui/VxGenGuiJniBitmapService.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniBridge.h"
#include "generic/app/VxAppUtils.h"

using Kind = VxGenGuiBitmapRequest::Kind;
namespace ej = engine::jni;

namespace {

struct HostMethod {
    const char* name;
    const char* signature;
};

// The signatures end in V because draw uses the void call; a method with another return type would
// need a different JNI function.
HostMethod hostMethod(Kind kind) {
    switch (kind) {
        case Kind::TextInRect:
            return {"createBitmapForText", "(Ljava/lang/String;Ljava/lang/String;IIIIFFFFFFFF)V"};
        case Kind::CharCenteredInRect:
            return {"createBitmapCharCenteredInRectFillStroke", "(Ljava/lang/String;Ljava/lang/String;IIFFFFFFFFI)V"};
        case Kind::RoundedRect: return {"createRoundedRectBitmapFillStroke", "(FFIIFFFFFFFFF)V"};
        case Kind::RoundedRectAlt: return {"createRoundedRectBitmapFillStrokeAlt", "(FFIIFFFFFFFFF)V"};
        case Kind::Circle: return {"createCircleBitmapFillStroke", "(FIIFFFFFFFFF)V"};
        case Kind::CircleGradient: return {"createCircleBitmapGradient", "(FIIFFFFFFFFF)V"};
        case Kind::X: return {"createXBitmapStroke", "(FIIFFFFF)V"};
        case Kind::Star: return {"createStarBitmapFillStroke", "(IIFFFF)V"};
        case Kind::Line: return {"createLineBitmapStroke", "(IIFFFFFFFFF)V"};
        case Kind::LineAlt: return {"createLineBitmapStrokeAlt", "(IIFFFFFFFFF)V"};
        case Kind::Drawable: break;
    }
    // Drawable breaks out of the switch to reach this return, which also gives the function a
    // result after the switch for the compiler.
    return {"createDrawableBitmap", "(Ljava/lang/String;Z)V"};
}

// The arguments of one call in the host method's order.
class Arguments {
public:
    explicit Arguments(JNIEnv* env) : env_(env) {}

    Arguments& i(int v) {
        jvalue j{};
        j.i = v;
        values_.push_back(j);
        return *this;
    }
    Arguments& f(float v) {
        jvalue j{};
        j.f = v;
        values_.push_back(j);
        return *this;
    }
    Arguments& z(bool v) {
        jvalue j{};
        j.z = v ? JNI_TRUE : JNI_FALSE;
        values_.push_back(j);
        return *this;
    }
    // Colours go over as alpha, red, green, blue.
    Arguments& color(const engine::Color4F& c) { return f(c.a).f(c.r).f(c.g).f(c.b); }
    // values_ gets the raw handle while strings_ holds the reference that owns it, so this object
    // has to live until the Java call is over.
    Arguments& string(const std::string& s) {
        strings_.emplace_back(env_, ej::newStringUTF8(env_, s));
        jvalue j{};
        j.l = strings_.back().get();
        values_.push_back(j);
        return *this;
    }
    const jvalue* values() const { return values_.data(); }

private:
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<ej::LocalRef<jstring>> strings_;
};

// The jvalue array carries no types, so count, order and type must match the signature by hand.
// For Circle, (FIIFFFFFFFFF)V is radiusX, width, height, two colours of four floats and
// strokeWidth: one F, two I, nine F.
void fill(Arguments& a, const VxGenGuiBitmapRequest& r) {
    switch (r.kind) {
        case Kind::TextInRect:
            a.string(r.text).string(r.font).i(r.fontSize).i(r.alignment).i(r.width).i(r.height);
            a.color(r.color).color(r.color2);
            return;
        case Kind::CharCenteredInRect:
            // The font size comes last here, after the colours, whereas TextInRect has it right
            // after the font name.
            a.string(r.text).string(r.font).i(r.width).i(r.height).color(r.color).color(r.color2).i(r.fontSize);
            return;
        case Kind::RoundedRect:
        case Kind::RoundedRectAlt:
            a.f(r.radiusX).f(r.radiusY).i(r.width).i(r.height).color(r.color).color(r.color2).f(r.strokeWidth);
            return;
        case Kind::Circle:
        case Kind::CircleGradient:
            a.f(r.radiusX).i(r.width).i(r.height).color(r.color).color(r.color2).f(r.strokeWidth);
            return;
        case Kind::X: a.f(r.radiusX).i(r.width).i(r.height).color(r.color).f(r.strokeWidth); return;
        case Kind::Star: a.i(r.width).i(r.height).color(r.color); return;
        case Kind::Line:
        case Kind::LineAlt:
            a.i(r.width).i(r.height).f(r.from.x).f(r.from.y).f(r.to.x).f(r.to.y).f(r.strokeWidth).color(r.color);
            return;
        case Kind::Drawable: a.string(r.text).z(r.flag); return;
    }
}

}  // namespace

bool VxGenGuiJniBitmapService::draw(const VxGenGuiBitmapRequest& request) {
    const HostMethod m = hostMethod(request.kind);
    ej::StaticMethod found;
    if (!ej::findStaticMethod(classPath_.c_str(), m.name, m.signature, found)) {
        ENGINE_LOGE(VxAppUtils::logTag().c_str(), "NativeBitmapCanvas: %s.%s%s not found", classPath_.c_str(), m.name,
                    m.signature);
        return false;
    }
    Arguments args(found.env);
    fill(args, request);
    found.env->CallStaticVoidMethodA(found.cls, found.method, args.values());
    // A pending Java exception has to be cleared before most other JNI calls may be made. The
    // result is true once the method was found and called.
    ej::clearException(found.env, VxAppUtils::logTag().c_str());
    return true;
}
