#pragma once
// Reading a hand-edited JSON data file with one clear message for the first fault: every read
// knows its JSON path, and a fault throws ContentError("FILE: /json/path: what is wrong").
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/math/Types.h"

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value of a parsed document and where it sits.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path, const std::string& file)
        : value_(&value), path_(std::move(path)), file_(&file) {}

    const std::string& path() const { return path_; }  ///< JSON pointer; "" for the root
    const nlohmann::json& json() const { return *value_; }

    /// Throws ContentError naming the file, this value's path and the problem.
    [[noreturn]] void Fail(const std::string& problem) const;

    // Objects.
    /// Fails unless this is an object whose keys are all in `allowed` (a typo must not pass).
    void ExpectFields(std::initializer_list<const char*> allowed) const;
    bool Has(const char* key) const;
    JsonNode Field(const char* key) const;  ///< fails if missing
    std::optional<JsonNode> OptionalField(const char* key) const;

    // Arrays.
    size_t Count(size_t minimum = 0, size_t maximum = 100000) const;  ///< fails unless an array of that many
    JsonNode At(size_t i) const;

    // Values. Ranges are inclusive; `unit` is said in the message ("m", "degrees" …).
    double Number(double min, double max, const char* unit) const;
    int Whole(int min, int max, const char* unit) const;
    bool Bool() const;
    std::string Text(size_t maxLength = 200) const;  ///< a non-empty string
    std::string OneOf(const std::vector<std::string>& choices) const;
    fw::Vec3 Vec3(double limit, const char* unit) const;  ///< [x, y, z], each within ±limit
    fw::Vec2 Vec2(double limit, const char* unit) const;  ///< [x, z], each within ±limit
    fw::Color Colour() const;                             ///< "#rrggbb"

private:
    const char* TypeName() const;
    void Expect(bool ok, const char* wanted) const;

    const nlohmann::json* value_;
    std::string path_;
    const std::string* file_;
};

/// Parses `text` of `file`; a syntax error throws ContentError with the line and column.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);
/// Reads and parses a file; one that cannot be read throws ContentError.
nlohmann::json ReadJsonFile(const std::string& file);
