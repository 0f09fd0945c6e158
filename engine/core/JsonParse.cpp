// JsonReader::Parse: the one way a JSON text from outside becomes a document.
#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/JsonReader.h"

namespace peekaboo {

namespace {

using nlohmann::json;

// Builds the document from the parser's events, checking the limits as it goes, so a text past them
// stops being read at the first value too many instead of being built in full.
class BoundedBuilder {
  public:
    BoundedBuilder(std::string_view text, const JsonLimits& limits, json& root)
        : text_(text), limits_(limits), root_(root) {}

    bool null() { return Put(json(nullptr)); }
    bool boolean(bool value) { return Put(json(value)); }
    bool number_integer(json::number_integer_t value) { return Put(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(json(value)); }
    bool string(json::string_t& value) { return Put(json(std::move(value))); }
    bool binary(json::binary_t&) { return Fail(Path(), "holds binary data"); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& name) {
        Level& top = open_.back();
        if (top.node->contains(name))
            return Fail(Path(false), fmt::format("duplicate field '{}'", Printable(name)));
        top.key = std::move(name);
        return true;
    }

    // The parser's own message is not shown (it is the library's wording and quotes raw bytes); it
    // only tells which kind of problem this is.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        const std::string_view kind = ex.what();
        const size_t end = std::min(position, text_.size());
        // The token that failed: back from where reading stopped, over the characters of a word or a
        // number.
        size_t start = end == 0 ? 0 : end - 1;
        auto isWordChar = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
        };
        while (start > 0 && isWordChar(text_[start - 1]))
            --start;
        const std::string token = limits_.quoteText ? Printable(text_.substr(start, end - start)) : "";
        std::string reason;
        size_t at = start;
        if (ex.id == 406) {
            // Out of range: the parser's only one of these is a number no double holds.
            reason =
                token.empty() ? "a number is too large" : fmt::format("the number {} is too large", token);
        } else if (kind.find("missing closing quote") != std::string_view::npos) {
            reason = "the text ends inside a string";
            at = end == 0 ? 0 : end - 1;
        } else if (kind.find("unexpected end of input") != std::string_view::npos) {
            reason = "the text ends before the JSON does";
            at = end;
        } else if (kind.find("invalid string") != std::string_view::npos) {
            reason = "a string holds a control character, a bad escape or bytes that are not UTF-8";
            at = end == 0 ? 0 : end - 1;
        } else {
            reason = token.empty() ? "unexpected character" : fmt::format("unexpected '{}'", token);
        }
        return Fail(Path(), fmt::format("{}: {}", Where(at), reason));
    }

    const std::string& error() const { return error_; }

  private:
    struct Level {
        json* node;
        std::string key;  // the field being read, in an object
    };

    bool Put(json value) {
        if (++values_ > limits_.maxValues)
            return Fail({}, fmt::format("holds more than {} values", limits_.maxValues));
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        json& parent = *open_.back().node;
        if (parent.size() >= limits_.maxItems)
            return Fail(Path(false), fmt::format("has more than {} {}", limits_.maxItems,
                                                 parent.is_array() ? "items" : "fields"));
        if (parent.is_array()) {
            parent.push_back(std::move(value));
        } else {
            parent[open_.back().key] = std::move(value);
        }
        return true;
    }

    // Only the innermost open container ever grows, so the pointers to the outer ones stay valid.
    bool Open(json container) {
        if (open_.size() >= limits_.maxDepth)
            return Fail(Path(), fmt::format("is nested more than {} deep", limits_.maxDepth));
        if (!Put(std::move(container))) return false;
        if (open_.empty()) {
            open_.push_back({&root_, {}});
        } else {
            json& parent = *open_.back().node;
            open_.push_back({parent.is_array() ? &parent.back() : &parent[open_.back().key], {}});
        }
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    // The place being read, "walls[3].size"; `withCurrent` adds the item or field under way.
    std::string Path(bool withCurrent = true) const {
        std::string path;
        for (size_t i = 0; i < open_.size(); ++i) {
            const bool last = i + 1 == open_.size();
            if (last && !withCurrent) break;
            const json& node = *open_[i].node;
            if (node.is_array()) {
                // An outer list's item is its last one; the innermost list's is the next one.
                path += fmt::format("[{}]", last ? node.size() : node.size() - 1);
            } else if (!open_[i].key.empty()) {
                if (!path.empty()) path += '.';
                path += Printable(open_[i].key);
            }
        }
        return path;
    }

    std::string Where(std::size_t offset) const {
        size_t line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < offset && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        return fmt::format("line {}, column {}", line, offset - lineStart + 1);
    }

    // Bytes of the text shown in a message: printable ASCII, the rest as '?', at most 24 of them.
    static std::string Printable(std::string_view bytes) {
        std::string out;
        for (char c : bytes.substr(0, 24))
            out += (c >= 0x20 && c < 0x7f) ? c : '?';
        if (bytes.size() > 24) out += "...";
        return out;
    }

    bool Fail(const std::string& path, const std::string& problem) {
        if (error_.empty()) error_ = path.empty() ? problem : fmt::format("{}: {}", path, problem);
        return false;
    }

    std::string_view text_;
    const JsonLimits& limits_;
    json& root_;
    std::vector<Level> open_;
    size_t values_ = 0;
    std::string error_;
};

}  // namespace

ReadResult<nlohmann::json> JsonReader::Parse(std::string_view text, const JsonLimits& limits) {
    using Result = ReadResult<nlohmann::json>;
    if (text.size() > limits.maxBytes)
        return Result::Failure(
            fmt::format("the text is {} bytes, more than {}", text.size(), limits.maxBytes));
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Result::Failure("the text is empty");
    json root;
    BoundedBuilder builder(text, limits, root);
    const bool parsed = json::sax_parse(text.data(), text.data() + text.size(), &builder);
    if (!parsed) return Result::Failure(builder.error().empty() ? "not valid JSON" : builder.error());
    return root;
}

}  // namespace peekaboo
