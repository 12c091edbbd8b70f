/*
 * Carries host calls out to a JavaScript object on the web page when built with Emscripten. The
 * arguments are turned into JSON text, the page's hostCall answers synchronously, and its answer
 * comes back as tagged text that is decoded by the return type in the JNI signature. That one type
 * letter steers both sides: the script uses it to write the text, and callStatic uses it to pick
 * the variant member to store. Other builds get a stub.
 */
#include "generic/app/VxWebHost.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The arguments as a JSON array: numbers and strings.
std::string jsonArguments(const std::vector<VxHostArgument>& args) {
    std::string out = "[";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ',';
        if (const int32_t* n = std::get_if<int32_t>(&args[i])) {
            out += std::to_string(*n);
            continue;
        }
        out += '"';
        // Read as unsigned, so the bytes of a multi-byte UTF-8 character (0x80 and up) do not fall
        // below 0x20 and are copied unchanged.
        for (unsigned char c : std::get<std::string>(args[i])) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                        out += escaped;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
        }
        out += '"';
    }
    return out + "]";
}

// Points into signature itself, so it lives only as long as that does: "(I)Z" gives "Z". Text
// without a ')' counts as void.
const char* returnType(const char* signature) {
    const char* close = std::strchr(signature, ')');
    return close ? close + 1 : "V";
}

}  // namespace

// The page's answer as text from malloc: 0 for a missing method, "-" for no value (a void
// method, or null), else "=" and the value (a number, a boolean as 0 or 1, the string
// itself, a point as "x,y").
EM_JS(char*, sudoku_js_host_call, (const char* classPath, const char* method, const char* signature,
                                   const char* args, char type),
      {
          var host = Module["webHost"];
          if (!host || !host.hostCall) return 0;
          var answer = host.hostCall(UTF8ToString(classPath), UTF8ToString(method), UTF8ToString(signature),
                                     JSON.parse(UTF8ToString(args)));
          if (answer === undefined) return 0;
          var text;
          if (answer === null) text = "-";
          else if (type == 90) text = "=" + (answer ? 1 : 0);  // 'Z'
          else if (type == 76 && typeof answer == "object") text = "=" + (answer.x | 0) + "," + (answer.y | 0);
          else text = "=" + answer;
          var size = lengthBytesUTF8(text) + 1;
          var out = _malloc(size);
          stringToUTF8(text, out, size);
          return out;
      });

bool VxWebHost::callStatic(const char* classPath, const char* method, const char* signature,
                           const std::vector<VxHostArgument>& args, VxHostResult* result) {
    const char* type = returnType(signature);
    char* answer = sudoku_js_host_call(classPath, method, signature, jsonArguments(args).c_str(), type[0]);
    // Null also stands for an undefined answer, so the page must return null, not undefined, from
    // a void method that exists.
    if (!answer) return false;
    std::string text(answer);
    std::free(answer);
    // For "-" the call succeeded but result keeps its former content.
    if (!result || text.empty() || text[0] != '=') return true;
    // Only the first '=' is the tag: a string answer "=a" arrives as "==a" and is stored as "=a".
    const std::string value = text.substr(1);
    switch (type[0]) {
        case 'I': *result = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10)); break;
        case 'Z': *result = value == "1"; break;
        case 'F': *result = std::strtof(value.c_str(), nullptr); break;
        case 'L':
            // 'L' begins every object type, so the whole name decides; any other class is read as
            // a point, "3,4" giving x 3 and y 4.
            if (std::strcmp(type, "Ljava/lang/String;") == 0) {
                *result = value;
            } else {
                VxHostPoint p;
                if (std::sscanf(value.c_str(), "%d,%d", &p.x, &p.y) == 2) *result = p;
            }
            break;
        default: break;
    }
    return true;
}

#else

// There is no page to ask here, so each method is reported as missing and result stays untouched.
bool VxWebHost::callStatic(const char*, const char*, const char*, const std::vector<VxHostArgument>&,
                           VxHostResult*) {
    return false;
}

#endif  // __EMSCRIPTEN__
