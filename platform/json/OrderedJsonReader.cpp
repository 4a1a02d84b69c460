#include "platform/json/OrderedJsonReader.h"

#include "platform/json/JsonLimits.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace hog {
namespace {

using nlohmann::ordered_json;

// Builds the value from the parser's events, with a stack of the open arrays and objects.
class LinearBuilder : public nlohmann::json_sax<ordered_json> {
public:
    explicit LinearBuilder(ordered_json& result_) : result(result_) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(ordered_json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return Open(ordered_json::object()); }
    bool key(string_t& value) override {
        pendingKey = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(ordered_json::array()); }
    bool end_array() override { return Close(); }

    // Rethrown as its own type: the callback sees only the base class.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        if (auto* syntax = dynamic_cast<const ordered_json::parse_error*>(&error)) throw *syntax;
        if (auto* range = dynamic_cast<const ordered_json::out_of_range*>(&error)) throw *range;
        throw std::runtime_error(error.what());
    }

private:
    // Where a new value goes: the result, the end of the open array, or a new member of
    // the open object appended without a search.
    ordered_json* Place(ordered_json&& value) {
        if (open.empty()) {
            result = std::move(value);
            return &result;
        }
        ordered_json& parent = *open.back();
        if (parent.is_array()) {
            parent.get_ref<ordered_json::array_t&>().push_back(std::move(value));
            return &parent.get_ref<ordered_json::array_t&>().back();
        }
        auto& members = parent.get_ref<ordered_json::object_t&>();
        members.emplace_back(std::move(pendingKey), std::move(value));
        return &members.back().second;
    }
    bool Put(ordered_json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(ordered_json&& empty) {
        open.push_back(Place(std::move(empty)));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    ordered_json& result;
    std::vector<ordered_json*> open;
    std::string pendingKey;
};

} // namespace

ordered_json ReadOrderedJson(std::string_view text) {
    if (auto problem = JsonDepthProblem(text)) throw JsonTooDeep(*problem);
    ordered_json result;
    LinearBuilder builder(result);
    ordered_json::sax_parse(text, &builder);
    return result;
}

} // namespace hog
