/*
 * Parses JSON text and hands out checked values, turning a failure into a ContentError that names
 * the file, the JSON path and the problem. ReadJsonFile loads the bytes and passes them to
 * ParseJsonText, which runs the parser with a callback that tracks the path and refuses repeated
 * keys. Callers then walk the result through JsonNode: Field and At give child nodes whose path is
 * one token longer, and the getters test type first, then range. The path travels with the node,
 * so a message can point at the exact entry.
 */
#include "content/JsonReader.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// A key as a JSON pointer token: "~" and "/" escaped.
std::string PointerToken(const std::string& key) {
    // Built in one pass, so the "~" written for an escape is not escaped again: "a/b~c" becomes
    // "a~1b~0c". An unescaped slash would read as one more level in the path.
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string FormatNumber(double v) {
    // Whole values print without an exponent: 20000000 stays "20000000", where the stream below
    // would give "2e+07". The 1e15 bound keeps the cast within long long and sends infinity to the
    // stream.
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

void JsonNode::Fail(const std::string& problem) const {
    // The root has an empty path and is shown as "/". This always throws, so callers need no
    // return after it.
    throw ContentError(*file_ + ": " + (path_.empty() ? "/" : path_) + ": " + problem);
}

const char* JsonNode::TypeName() const {
    switch (value_->type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

// Getters call this before get<>(), which would otherwise throw the library's own type error,
// without file or path.
void JsonNode::Expect(bool ok, const char* wanted) const {
    if (!ok) Fail(std::string("expected ") + wanted + ", found " + TypeName());
}

void JsonNode::ExpectFields(std::initializer_list<const char*> allowed) const {
    Expect(value_->is_object(), "an object");
    for (const auto& [key, value] : value_->items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        // The message comes from a node for the unknown field itself, so an unknown "sped" inside
        // "/bike" is reported at "/bike/sped". Missing fields pass here; Field reports those when
        // they are read.
        JsonNode(value, path_ + "/" + PointerToken(key), *file_)
            .Fail("unknown field \"" + key + "\" (the fields here are " + list + ")");
    }
}

// A key whose value is null still counts as present. On something that is not an object the answer
// is false, so OptionalField yields nothing there instead of failing.
bool JsonNode::Has(const char* key) const { return value_->is_object() && value_->contains(key); }

JsonNode JsonNode::Field(const char* key) const {
    Expect(value_->is_object(), "an object");
    auto it = value_->find(key);
    if (it == value_->end()) Fail(std::string("missing field \"") + key + "\"");
    return JsonNode(*it, path_ + "/" + PointerToken(key), *file_);
}

std::optional<JsonNode> JsonNode::OptionalField(const char* key) const {
    if (!Has(key)) return std::nullopt;
    return Field(key);
}

size_t JsonNode::Count(size_t minimum, size_t maximum) const {
    Expect(value_->is_array(), "an array");
    const size_t n = value_->size();
    auto entries = [](size_t k) { return std::to_string(k) + (k == 1 ? " entry" : " entries"); };
    if (n < minimum) Fail("has " + entries(n) + ", needs at least " + std::to_string(minimum));
    if (n > maximum) Fail("has " + entries(n) + ", at most " + std::to_string(maximum) + " allowed");
    return n;
}

// The index is not checked here: i must be below the array's size, as Count or the size tests in
// Vec3 and Vec2 establish.
JsonNode JsonNode::At(size_t i) const {
    return JsonNode((*value_)[i], path_ + "/" + std::to_string(i), *file_);
}

double JsonNode::Number(double min, double max, const char* unit) const {
    Expect(value_->is_number(), "a number");
    const double v = value_->get<double>();
    const std::string u = *unit ? std::string(" ") + unit : std::string();
    // The parser lets an overflowing literal (1e999) through as infinity.
    if (!std::isfinite(v)) Fail("is not a finite number");
    // Both bounds are inclusive. NaN would slip through these two comparisons, so the finite test
    // has to come first.
    if (v < min || v > max)
        Fail(FormatNumber(v) + u + " is out of range: " + FormatNumber(min) + " to " + FormatNumber(max) + u);
    return v;
}

int JsonNode::Whole(int min, int max, const char* unit) const {
    Expect(value_->is_number(), "a whole number");
    const double v = value_->get<double>();
    // Judged by value, not spelling: 3.0 is accepted as 3, while 3.5 is refused.
    if (!value_->is_number_integer() && !value_->is_number_unsigned() && v != std::floor(v))
        Fail(FormatNumber(v) + " is not a whole number");
    // Called for its checks alone. The int bounds make the cast below well defined, and infinity,
    // which equals its own floor, is stopped here.
    Number(min, max, unit);
    return static_cast<int>(v);
}

bool JsonNode::Bool() const {
    Expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

std::string JsonNode::Text(size_t maxLength) const {
    Expect(value_->is_string(), "a string");
    std::string s = value_->get<std::string>();
    if (s.empty()) Fail("is empty");
    // The length is counted in bytes, so an accented letter in UTF-8 uses up two.
    if (s.size() > maxLength) Fail("is " + std::to_string(s.size()) + " characters long, at most " + std::to_string(maxLength));
    return s;
}

std::string JsonNode::OneOf(const std::vector<std::string>& choices) const {
    Expect(value_->is_string(), "a string");
    std::string s = value_->get<std::string>();
    for (const std::string& c : choices)
        if (s == c) return s;
    std::string list;
    for (const std::string& c : choices) list += (list.empty() ? "\"" : ", \"") + c + "\"";
    Fail("unknown value \"" + s + "\" (one of " + list + ")");
}

fw::Vec3 JsonNode::Vec3(double limit, const char* unit) const {
    // The exact size makes the three At calls valid. A bad component is reported at its own index,
    // such as "/position/1".
    Expect(value_->is_array() && value_->size() == 3, "[x, y, z]");
    return {static_cast<float>(At(0).Number(-limit, limit, unit)), static_cast<float>(At(1).Number(-limit, limit, unit)),
            static_cast<float>(At(2).Number(-limit, limit, unit))};
}

fw::Vec2 JsonNode::Vec2(double limit, const char* unit) const {
    Expect(value_->is_array() && value_->size() == 2, "[x, z]");
    return {static_cast<float>(At(0).Number(-limit, limit, unit)), static_cast<float>(At(1).Number(-limit, limit, unit))};
}

fw::Color JsonNode::Colour() const {
    Expect(value_->is_string(), "a colour like \"#3a7bd5\"");
    const std::string s = value_->get<std::string>();
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // The length is tested before any character is read, and the loop stops at the first bad
    // digit.
    bool ok = s.size() == 7 && s[0] == '#';
    for (size_t i = 1; ok && i < 7; ++i) ok = hex(s[i]) >= 0;
    if (!ok) Fail("\"" + s + "\" is not a colour like \"#3a7bd5\"");
    // Needs the check above, since hex gives -1 for a bad digit. For "#3a7bd5", byte(1) is 3 * 16
    // + 10 = 58, then 123 and 213.
    auto byte = [&](size_t i) { return hex(s[i]) * 16 + hex(s[i + 1]); };
    return fw::Color::Rgb(byte(1), byte(3), byte(5));
}

namespace {

// The parser keeps the last of two equal keys in an object without a word; a designer who wrote
// "speed" twice must hear of it. Follows the parse to know the JSON path of each key.
class DuplicateKeys {
public:
    explicit DuplicateKeys(const std::string& file) : file_(file) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Counted in the parent before the new frame is pushed; afterwards back() would be
                // the new container itself.
                ElementStarts();
                frames_.push_back({event == E::object_start, {}, {}, 0});
                break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case E::key: {
                Frame& f = frames_.back();
                f.key = parsed.get<std::string>();
                // f.key is already set, so Path() ends in the repeated key.
                if (!f.keys.insert(f.key).second)
                    throw ContentError(file_ + ": " + Path() + ": the key \"" + f.key + "\" appears twice in this object");
                break;
            }
            case E::value: ElementStarts(); break;
        }
        // Returning false would make the parser discard the value.
        return true;
    }

private:
    struct Frame {
        bool isObject;
        std::set<std::string> keys;
        std::string key;   // of an object: the key whose value is being read
        size_t count;      // of an array: elements begun so far
    };
    void ElementStarts() {
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().count;
    }
    std::string Path() const {
        std::string path;
        // The count includes the element being read, hence the minus one: a repeated "speed" in
        // the second object of a top-level array gives "/1/speed".
        for (const Frame& f : frames_) path += "/" + (f.isObject ? PointerToken(f.key) : std::to_string(f.count - 1));
        return path;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text, DuplicateKeys(file));
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a literal too large for any number (1e999). The library's text
        // starts with its own tag; the rest says line, column and what.
        std::string what = e.what();
        // Cuts the leading "[json.exception...] " tag; text without one is kept whole.
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        throw ContentError(file + ": " + what);
    }
}

nlohmann::json ReadJsonFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file + ": cannot be read");
    std::ostringstream text;
    // An empty file gives an empty string, which the parser then reports as a syntax error.
    text << in.rdbuf();
    if (in.bad()) throw ContentError(file + ": cannot be read");
    return ParseJsonText(text.str(), file);
}
