/*
 * Reads a JSON tree node by node, checking types before giving values. Field, Require and Item
 * hand out readers with a longer path and the same shared error string, so the first problem found
 * through one of them stops reads through all. Readers point at their node without owning it, so
 * the document must outlive them.
 */
#include "engine/core/JsonReader.h"

namespace peekaboo {

namespace {

const nlohmann::json& Missing() {
    // Static because readers of absent nodes keep its address.
    static const nlohmann::json null;
    return null;
}

}  // namespace

JsonReader::JsonReader(const nlohmann::json& node, std::string path)
    : JsonReader(node, std::move(path), true, std::make_shared<std::string>()) {}

JsonReader::JsonReader(const nlohmann::json& node, std::string path, bool present,
                       std::shared_ptr<std::string> error)
    : node_(&node), path_(std::move(path)), present_(present), error_(std::move(error)) {}

void JsonReader::Fail(std::string_view problem) {
    if (!error_->empty()) return;
    *error_ = path_.empty() ? std::string(problem) : fmt::format("{}: {}", path_, problem);
}

std::string JsonReader::Describe(double value) {
    return fmt::format("{}", value);
}

std::optional<bool> JsonReader::ReadBool() {
    if (!ok()) return std::nullopt;
    if (!node_->is_boolean()) {
        Fail("must be true or false");
        return std::nullopt;
    }
    return node_->get<bool>();
}

std::optional<std::string> JsonReader::ReadText(bool allowEmpty) {
    if (!ok()) return std::nullopt;
    // The type is tested first because get_ref throws on a node that is not a string.
    if (!node_->is_string() || (!allowEmpty && node_->get_ref<const std::string&>().empty())) {
        Fail(allowEmpty ? "must be a text" : "must be a non-empty text");
        return std::nullopt;
    }
    return node_->get<std::string>();
}

bool JsonReader::ExpectObject() {
    if (!ok()) return false;
    if (!node_->is_object()) Fail("must be an object");
    return ok();
}

bool JsonReader::ExpectList(std::optional<size_t> size, std::string_view shape) {
    if (!ok()) return false;
    if (!node_->is_array() || (size && node_->size() != *size)) Fail(shape);
    return ok();
}

bool JsonReader::Has(std::string_view key) const {
    return node_->is_object() && node_->find(key) != node_->end();
}

// Absence records no problem here. Field "size" of "walls[3]" gets the path "walls[3].size",
// present or not.
JsonReader JsonReader::Field(std::string_view key) const {
    std::string path = path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
    if (node_->is_object()) {
        auto it = node_->find(key);
        if (it != node_->end()) return JsonReader(*it, std::move(path), true, error_);
    }
    return JsonReader(Missing(), std::move(path), false, error_);
}

JsonReader JsonReader::Require(std::string_view key) {
    JsonReader field = Field(key);
    if (!field.present()) {
        // A node that is not an object is reported as such, not as a missing field; an earlier
        // problem also ends here.
        if (!ExpectObject()) return JsonReader(Missing(), field.path_, false, error_);
        Fail(fmt::format("missing field '{}'", key));
    }
    return field;
}

void JsonReader::RefuseUnknownFields(std::initializer_list<std::string_view> known) {
    if (!ExpectObject()) return;
    // Objects keep their keys sorted by default, so the field reported is the first by name, not
    // by place in the file.
    for (const auto& item : node_->items()) {
        bool found = false;
        for (std::string_view k : known)
            found = found || item.key() == k;
        if (!found) {
            Fail(fmt::format("unknown field '{}'", item.key()));
            return;
        }
    }
}

JsonReader JsonReader::Item(size_t index) const {
    std::string path = fmt::format("{}[{}]", path_, index);
    // The index is tested first because operator[] on a const list does not check it.
    if (node_->is_array() && index < node_->size())
        return JsonReader((*node_)[index], std::move(path), true, error_);
    return JsonReader(Missing(), std::move(path), false, error_);
}

}  // namespace peekaboo
