/*
 * Turns skeleton JSON text into a shared, read-only SkeletonData, and answers lookups by name on
 * the result. The parse runs in a fixed order, bones, then slots, then the default skin, then
 * animations, because each stage turns names into indices by searching what earlier stages stored.
 * Small helpers read single fields, give a default for a missing or null one and throw on a wrong
 * type; the parse catches those throws and hands back null with the reason, so a caller gets a
 * whole skeleton or none. Lengths are multiplied by the scale as they are read, while angles and
 * scale factors stay as the file has them.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Keeps the file's key order, which is the order animations are listed in.
using Json = nlohmann::ordered_json;

// Our files nest a handful of levels; the JSON reader recurses per level, so refuse anything
// deep before it can run the stack out.
constexpr int kMaxNesting = 64;

// Scans the raw text without parsing it, counting open brackets. Brackets inside strings do not
// count, so the scan follows quotes and backslash escapes. With a limit of 64 the 65th bracket
// open at once gives false. It does not check that brackets match; malformed text is left to the
// JSON reader.
bool nestingWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // The character after a backslash is passed over whatever it is, so an escaped quote
            // does not end the string and the second of two backslashes does not escape what
            // follows.
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '{' || ch == '[') {
            if (++depth > limit) return false;
        } else if (ch == '}' || ch == ']') {
            --depth;
        }
    }
    return true;
}

// Thrown by the field helpers and the parse stages for content that does not fit; its message
// becomes the parse's error text.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Null counts as missing and gives the fallback, but a value of another type, such as "12" in
// quotes, throws and so rejects the whole skeleton.
float number(const Json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw Broken(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

// Missing, null and "" all come back as the empty string. Attachment keys rely on this: a null
// name arrives as "", the value that hides the slot.
std::string text(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::string();
    if (!it->is_string()) throw Broken(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// Returns a reference into the parent, or to a static empty object when the key is missing or
// null, so callers can loop without a check. The result must not be used after the parsed document
// is gone.
const Json& objectAt(const Json& parent, const char* key) {
    static const Json empty = Json::object();
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) return empty;
    if (!it->is_object()) throw Broken(std::string("\"") + key + "\" is not an object");
    return *it;
}

const Json& arrayAt(const Json& parent, const char* key) {
    static const Json empty = Json::array();
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) return empty;
    if (!it->is_array()) throw Broken(std::string("\"") + key + "\" is not a list");
    return *it;
}

// A curve given as anything but this one string, a list of numbers for instance, counts as not
// stepped.
bool isStepped(const Json& key) {
    auto it = key.find("curve");
    return it != key.end() && it->is_string() && it->get<std::string>() == "stepped";
}

// The sort is stable, so keys sharing a time keep their file order.
template <class K>
void sortByTime(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// `where` only names the owner in the error message. Missing or empty text leaves the colour at
// its default; other text that does not read throws.
Color4F colorAt(const Json& object, const char* key, const std::string& where) {
    Color4F c;
    const std::string value = text(object, key);
    if (!value.empty() && !SkeletonData::parseColor(value, c))
        throw Broken("colour \"" + value + "\" of " + where + " is not RRGGBBAA");
    return c;
}

}  // namespace

bool SkeletonData::parseColor(const std::string& s, Color4F& out) {
    // Both accepted lengths are even, so the loop below can read s[i + 1] without running past the
    // end.
    if (s.size() != 8 && s.size() != 6) return false;
    // Alpha starts at 1 and stays there for six digits: "FF8000" gives 1, 128/255 (about 0.502), 0
    // and alpha 1.
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        // Checked before std::stoi, which would accept a sign or leading space, as in "+F". The
        // casts are needed because std::isxdigit is undefined for negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(s[i])) || !std::isxdigit(static_cast<unsigned char>(s[i + 1])))
            return false;
        channels[i / 2] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f;
    }
    // Written only once every digit has been read, so a failed call leaves `out` as it was.
    out = Color4F(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& source, float scale, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::shared_ptr<const SkeletonData>();
    };
    if (!nestingWithin(source, kMaxNesting)) return fail("nested deeper than any skeleton");
    // With exceptions turned off, a syntax error yields a discarded value, tested on the next
    // line.
    Json root = Json::parse(source, nullptr, false);
    if (root.is_discarded()) return fail("not JSON");
    if (!root.is_object()) return fail("not a JSON object");

    auto data = std::make_shared<SkeletonData>();
    try {
        // Bones: parents first.
        for (const Json& jb : arrayAt(root, "bones")) {
            if (!jb.is_object()) throw Broken("a bone is not an object");
            Bone b;
            b.name = text(jb, "name");
            const std::string parent = text(jb, "parent");
            if (!parent.empty()) {
                // Searches only the bones stored so far, so a parent's index is always lower than
                // its child's. A single pass in list order can therefore rely on parents being
                // done, and no bone can be its own ancestor.
                b.parent = data->findBone(parent);
                if (b.parent < 0)
                    throw Broken("parent \"" + parent + "\" of bone \"" + b.name + "\" comes later or is not there");
            }
            b.x = number(jb, "x", 0.f) * scale;
            b.y = number(jb, "y", 0.f) * scale;
            b.rotation = number(jb, "rotation", 0.f);
            b.scaleX = number(jb, "scaleX", 1.f);
            b.scaleY = number(jb, "scaleY", 1.f);
            b.length = number(jb, "length", 0.f) * scale;
            data->bones_.push_back(b);
        }
        if (data->bones_.empty()) throw Broken("no bones");

        for (const Json& js : arrayAt(root, "slots")) {
            if (!js.is_object()) throw Broken("a slot is not an object");
            Slot s;
            s.name = text(js, "name");
            const std::string bone = text(js, "bone");
            s.bone = data->findBone(bone);
            if (s.bone < 0) throw Broken("bone \"" + bone + "\" of slot \"" + s.name + "\" is not there");
            s.attachment = text(js, "attachment");
            s.color = colorAt(js, "color", "slot \"" + s.name + "\"");
            data->slots_.push_back(s);
        }

        // The default skin, in either of the two layouts.
        const Json* skin = nullptr;
        // With no skins, or none called "default", `skin` stays null and the slots simply have no
        // attachments; that is not an error.
        auto skins = root.find("skins");
        if (skins != root.end() && skins->is_object()) {
            auto found = skins->find("default");
            if (found != skins->end()) skin = &*found;
        } else if (skins != root.end() && skins->is_array()) {
            for (const Json& entry : *skins)
                if (entry.is_object() && text(entry, "name") == "default") {
                    // Points into `root` or at the static empty object, both of which outlive the
                    // loops below.
                    skin = &objectAt(entry, "attachments");
                    break;
                }
        } else if (skins != root.end() && !skins->is_null()) {
            throw Broken("\"skins\" is neither an object nor a list");
        }
        if (skin && !skin->is_object()) throw Broken("the default skin is not an object");
        if (skin) {
            for (auto slotIt = skin->begin(); slotIt != skin->end(); ++slotIt) {
                const int slot = data->findSlot(slotIt.key());
                if (slot < 0) throw Broken("skin slot \"" + slotIt.key() + "\" is not there");
                if (!slotIt->is_object()) throw Broken("skin slot \"" + slotIt.key() + "\" is not an object");
                for (auto it = slotIt->begin(); it != slotIt->end(); ++it) {
                    const Json& ja = *it;
                    if (!ja.is_object()) throw Broken("attachment \"" + it.key() + "\" is not an object");
                    const std::string type = text(ja, "type");
                    // Skipped before its other fields are read, so a mesh is not stored and
                    // findAttachment gives null for its name.
                    if (!type.empty() && type != "region") continue;  // meshes and boxes: not ours
                    Attachment a;
                    a.name = it.key();
                    a.region = text(ja, "path");
                    if (a.region.empty()) a.region = text(ja, "name");
                    if (a.region.empty()) a.region = a.name;
                    a.x = number(ja, "x", 0.f) * scale;
                    a.y = number(ja, "y", 0.f) * scale;
                    a.rotation = number(ja, "rotation", 0.f);
                    a.scaleX = number(ja, "scaleX", 1.f);
                    a.scaleY = number(ja, "scaleY", 1.f);
                    // Sizes take the file scale but scaleX and scaleY do not, or it would apply
                    // twice. At scale 0.5 a width of 100 with scaleX 2 is stored as 50 and 2,
                    // which still spans 100 instead of 200.
                    a.width = number(ja, "width", 0.f) * scale;
                    a.height = number(ja, "height", 0.f) * scale;
                    data->slots_[static_cast<std::size_t>(slot)].attachments[a.name] = a;
                }
            }
        }

        const Json& animations = objectAt(root, "animations");
        for (auto animIt = animations.begin(); animIt != animations.end(); ++animIt) {
            if (!animIt->is_object()) throw Broken("animation \"" + animIt.key() + "\" is not an object");
            Animation anim;
            anim.name = animIt.key();
            float last = 0.f;
            // Reads a key's time and raises `last` to it, so that after all bone and slot
            // timelines `last` is the animation's duration. Keys at 0 and 0.5 on a bone and 1.2 on
            // a slot give 1.2; no keys give 0. Negative times become 0. It also checks that the
            // key is an object, so it has to run before the key's other fields are read.
            auto timeOf = [&last](const Json& key) {
                if (!key.is_object()) throw Broken("a key is not an object");
                const float t = std::max(0.f, number(key, "time", 0.f));
                last = std::max(last, t);
                return t;
            };

            const Json& bones = objectAt(*animIt, "bones");
            for (auto it = bones.begin(); it != bones.end(); ++it) {
                BoneTimelines tl;
                tl.bone = data->findBone(it.key());
                if (tl.bone < 0) throw Broken("animated bone \"" + it.key() + "\" is not there");
                if (!it->is_object()) throw Broken("timelines of bone \"" + it.key() + "\" are not an object");
                // Braced initialisers are evaluated left to right, so timeOf checks the key before
                // number and isStepped look into it.
                for (const Json& k : arrayAt(*it, "rotate"))
                    tl.rotate.push_back({timeOf(k), number(k, "angle", 0.f), isStepped(k)});
                for (const Json& k : arrayAt(*it, "translate"))
                    tl.translate.push_back(
                        {timeOf(k), Vec2(number(k, "x", 0.f) * scale, number(k, "y", 0.f) * scale), isStepped(k)});
                // These are factors, not lengths, so the file scale is left out and a missing axis
                // reads as 1.
                for (const Json& k : arrayAt(*it, "scale"))
                    tl.scale.push_back({timeOf(k), Vec2(number(k, "x", 1.f), number(k, "y", 1.f)), isStepped(k)});
                sortByTime(tl.rotate);
                sortByTime(tl.translate);
                sortByTime(tl.scale);
                anim.bones.push_back(std::move(tl));
            }

            const Json& slots = objectAt(*animIt, "slots");
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                SlotTimelines tl;
                tl.slot = data->findSlot(it.key());
                if (tl.slot < 0) throw Broken("animated slot \"" + it.key() + "\" is not there");
                if (!it->is_object()) throw Broken("timelines of slot \"" + it.key() + "\" are not an object");
                for (const Json& k : arrayAt(*it, "color")) {
                    const float t = timeOf(k);
                    tl.color.push_back({t, colorAt(k, "color", "slot \"" + it.key() + "\""), isStepped(k)});
                }
                for (const Json& k : arrayAt(*it, "attachment")) {
                    const float t = timeOf(k);
                    tl.attachment.push_back({t, text(k, "name")});
                }
                sortByTime(tl.color);
                sortByTime(tl.attachment);
                anim.slots.push_back(std::move(tl));
            }
            anim.duration = last;
            data->animations_.push_back(std::move(anim));
        }
    } catch (const Broken& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        // Errors from the JSON library or the standard library also end as a null result instead
        // of leaving the parse.
        return fail(e.what());
    }
    return data;
}

// A linear search in which the first match wins, so of two bones with one name only the earlier
// can be reached by it. During the parse it sees just the bones read so far.
int SkeletonData::findBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this object's own list, so it is valid only while the SkeletonData is
// kept alive.
const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

const SkeletonData::Attachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
    // Lets the -1 of a failed findSlot be passed straight in, giving null.
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
    const auto& attachments = slots_[static_cast<std::size_t>(slot)].attachments;
    auto it = attachments.find(name);
    return it == attachments.end() ? nullptr : &it->second;
}

}  // namespace engine
