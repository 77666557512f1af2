/*
 * Builds a JSON document from the parser's events while checking nesting and repeated fields. A
 * stack holds one frame per open object or array. Scalars go through Value, containers through
 * Open and Close, and both use Place to store into the innermost frame and Completed to count
 * array entries. A callback that returns false stops the parse. ParseDocument hands the result
 * over only when the whole text was accepted.
 */
#include "data/json_document.h"

#include <set>
#include <utility>
#include <vector>

namespace {

// Builds the document as the parser reads it, checking nesting and repeated fields on the way,
// so each file's text is parsed exactly once.
class CheckedBuilder final : public nlohmann::json_sax<json> {
public:
    CheckedBuilder(FileReader& f, std::size_t maxDepth, json& root)
        : file_(f), maxDepth_(maxDepth), root_(root) {}

    bool null() override { return Value(nullptr); }
    bool boolean(bool v) override { return Value(v); }
    bool number_integer(number_integer_t v) override { return Value(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(v); }
    bool number_float(number_float_t v, const string_t&) override { return Value(v); }
    bool string(string_t& v) override { return Value(std::move(v)); }
    bool binary(binary_t&) override { return Value(nullptr); }  // JSON text holds none
    bool start_object(std::size_t) override { return Open(json::value_t::object); }
    bool key(string_t& k) override {
        Frame& top = stack_.back();
        top.key = k;
        // Runs after top.key is set, so Path names the repeated field itself. Parsing goes on,
        // which lets later faults in the same file be reported too.
        if (!top.keys.insert(k).second) {
            file_.Error(Path(), "field written twice in one object (only one of them would count)");
        }
        // A new key gets a null placeholder and a repeated one finds its old entry: in
        // {"a":1,"a":2} both keys yield the same slot, and 2 replaces 1.
        top.slot = &(*top.container)[top.key];
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::value_t::array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // The library starts its messages with a bracketed exception name and number; only the
        // readable part after it is kept.
        const auto bracket = what.find("] ");
        if (what.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        file_.Error("", "not valid JSON: " + what);
        return false;
    }

private:
    // The pointers stay good because a parent gains no new entry while one of its children is
    // open.
    struct Frame {
        json* container = nullptr;
        json* slot = nullptr;  // where the value of the latest key goes (objects)
        std::string key;
        std::size_t index = 0;  // entries completed so far (arrays)
        std::set<std::string> keys;
    };

    // The pointer of the value about to be read.
    std::string Path() const {
        // Each open container adds one step: an object whose latest key is "rows" holding an array
        // with two finished entries gives "/rows/2". With nothing open the pointer is empty,
        // meaning the whole document.
        std::string out;
        for (const Frame& frame : stack_) {
            out = frame.container->is_object() ? JsonPointerChild(out, frame.key)
                                               : JsonPointerChild(out, frame.index);
        }
        return out;
    }

    template <class V>
    json* Place(V&& value) {
        if (stack_.empty()) {
            root_ = json(std::forward<V>(value));
            return &root_;
        }
        Frame& top = stack_.back();
        if (top.container->is_array()) {
            top.container->emplace_back(std::forward<V>(value));
            return &top.container->back();
        }
        *top.slot = json(std::forward<V>(value));
        return top.slot;
    }

    template <class V>
    bool Value(V&& value) {
        Place(std::forward<V>(value));
        return Completed();
    }

    bool Completed() {
        // Counted only once the entry is complete, so that Path names the entry being read until
        // then. Objects need no count, as their key marks the place.
        if (!stack_.empty() && stack_.back().container->is_array()) ++stack_.back().index;
        return true;
    }

    bool Open(json::value_t type) {
        // Checked before the container is created: with maxDepth_ 2, two may be open and a third
        // is refused.
        if (stack_.size() >= maxDepth_) {
            file_.Error(Path(), "nested deeper than " + std::to_string(maxDepth_) + " levels");
            return false;
        }
        // Placed while the parent is still on top of the stack; pushing the frame first would
        // leave the new container nowhere to go.
        json* container = Place(type);
        stack_.push_back(Frame{container, nullptr, {}, 0, {}});
        return true;
    }

    bool Close() {
        // The frame goes first, so that Completed counts the closed container as an entry of its
        // parent.
        stack_.pop_back();
        return Completed();
    }

    FileReader& file_;
    std::size_t maxDepth_;
    json& root_;
    std::vector<Frame> stack_;
};

}  // namespace

bool ParseDocument(FileReader& f, const std::string& text, std::size_t maxDepth, json& doc) {
    json built;
    CheckedBuilder builder(f, maxDepth, built);
    if (!json::sax_parse(text, &builder)) {
        // Callbacks that stop the parse report the cause themselves; this general message covers a
        // failure that left no error behind.
        if (f.Info().Clean()) f.Error("", "not valid JSON");
        return false;
    }
    // Reached only on success, so a refused text leaves the caller's document as it was.
    doc = std::move(built);
    return true;
}
