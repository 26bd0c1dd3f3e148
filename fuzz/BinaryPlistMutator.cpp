#include "fuzz/BinaryPlistMutator.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace lumetta::fuzz {

namespace {

constexpr std::size_t kTrailer = 32;
// Bounds on what is decoded, so that a lying count costs nothing.
constexpr std::size_t kMostObjects = 8192;
constexpr std::size_t kMostRefs = 4096;
constexpr std::size_t kMostBytes = 1 << 16;

enum : int {
    kNull = 0x0,
    kInt = 0x1,
    kReal = 0x2,
    kDate = 0x3,
    kData = 0x4,
    kAscii = 0x5,
    kUtf16 = 0x6,
    kUtf8 = 0x7,
    kUid = 0x8,
    kArray = 0xA,
    kOrderedSet = 0xB,
    kSet = 0xC,
    kDict = 0xD
};

bool isText(int type) { return type >= kData && type <= kUtf8; }
bool isContainer(int type) { return type >= kArray && type <= kDict; }

struct Object {
    uint8_t marker = 0;
    std::string payload;         // the bytes after the marker (and after a written count)
    std::vector<uint64_t> refs;  // containers: keys before values for a dictionary
    int countExp = -1;           // -1: the count is in the marker; else it follows as an integer 0x1N
    int countBytes = 0;          // how many bytes that integer is written with (normally 2^N)
    bool countLies = false;
    uint64_t countLie = 0;
    // Where the offset table says the object is: 0 its own place; 1 another object's place plus
    // a delta; 2 an absolute value.
    int offsetMode = 0;
    uint64_t offsetTarget = 0;
    int64_t offsetDelta = 0;

    int type() const { return marker >> 4; }
};

struct Plist {
    std::vector<Object> objects;
    int offsetSize = 1;
    int refSize = 1;
    bool sizesForced = false;  // keep the sizes even when they cannot hold the values
    uint64_t top = 0;
    bool countLies = false, tableLies = false;
    uint64_t objectCountLie = 0, tableOffsetLie = 0;
};

uint64_t readBig(const uint8_t* p, std::size_t width) {
    uint64_t v = 0;
    // Wider than 8: only the low 8 bytes count, as any reader taking a 64-bit value must.
    for (std::size_t i = width > 8 ? width - 8 : 0; i < width; ++i) v = (v << 8) | p[i];
    return v;
}

void writeBig(std::string& out, uint64_t v, std::size_t width) {
    for (std::size_t i = width; i > 0; --i) out.push_back(static_cast<char>(i > 8 ? 0 : (v >> (8 * (i - 1))) & 0xFF));
}

int widthFor(uint64_t v) {
    int w = 1;
    while (w < 8 && (v >> (8 * w)) != 0) ++w;
    return w;
}

int expFor(uint64_t v) { return v < 0x100 ? 0 : v < 0x10000 ? 1 : v < 0x100000000ull ? 2 : 3; }

Object decodeObject(const uint8_t* d, std::size_t at, std::size_t end, int refSize) {
    Object o;
    o.marker = d[at];
    std::size_t p = at + 1;
    const int type = o.type(), info = o.marker & 0xF;
    auto take = [&](std::size_t n) {
        n = std::min({n, end - p, kMostBytes});
        o.payload.assign(reinterpret_cast<const char*>(d + p), n);
    };
    switch (type) {
        case kInt:
        case kReal: take(std::size_t{1} << info); break;
        case kDate: take(8); break;
        case kUid: take(static_cast<std::size_t>(info) + 1); break;
        default:
            if (!isText(type) && !isContainer(type)) break;
            uint64_t count = info;
            if (info == 0xF && p < end && (d[p] >> 4) == kInt) {
                o.countExp = d[p] & 0xF;
                const std::size_t width = std::size_t{1} << o.countExp;
                o.countBytes = static_cast<int>(width);
                ++p;
                const std::size_t have = std::min(width, end - p);
                count = readBig(d + p, have);
                p += have;
            }
            if (isText(type)) {
                take(type == kUtf16 ? std::min<uint64_t>(count, kMostBytes) * 2 : count);
            } else {
                const uint64_t wanted = type == kDict ? std::min<uint64_t>(count, kMostRefs) * 2 : count;
                const std::size_t fit = (end - p) / static_cast<std::size_t>(refSize);
                const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>({wanted, fit, kMostRefs}));
                for (std::size_t i = 0; i < n; ++i) o.refs.push_back(readBig(d + p + i * refSize, refSize));
            }
    }
    return o;
}

bool decode(const uint8_t* d, std::size_t n, Plist& out) {
    if (n < 8 + kTrailer || std::memcmp(d, "bplist", 6) != 0) return false;
    const uint8_t* t = d + n - kTrailer;
    const int offsetSize = t[6], refSize = t[7];
    const uint64_t count = readBig(t + 8, 8), top = readBig(t + 16, 8), table = readBig(t + 24, 8);
    const std::size_t end = n - kTrailer;
    if (offsetSize == 0 || refSize == 0 || count == 0 || count > kMostObjects || table < 8 || table >= end ||
        count * offsetSize > end - table)
        return false;
    out.offsetSize = offsetSize;
    out.refSize = refSize;
    out.top = top;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t at = readBig(d + table + i * offsetSize, offsetSize);
        out.objects.push_back(at >= 8 && at < end ? decodeObject(d, at, end, refSize) : Object());
    }
    return true;
}

std::string encodeObject(const Object& o, int refSize) {
    std::string out;
    const int type = o.type();
    if (isText(type) || isContainer(type)) {
        uint64_t count = type == kUtf16      ? o.payload.size() / 2
                         : type == kDict     ? o.refs.size() / 2
                         : isContainer(type) ? o.refs.size()
                                             : o.payload.size();
        if (o.countLies) count = o.countLie;
        if (o.countExp < 0 && count < 15) {
            out.push_back(static_cast<char>((type << 4) | count));
        } else {
            const int exp = o.countExp < 0 ? expFor(count) : o.countExp;
            out.push_back(static_cast<char>((type << 4) | 0xF));
            out.push_back(static_cast<char>(0x10 | exp));
            writeBig(out, count, o.countExp < 0 ? std::size_t{1} << exp : static_cast<std::size_t>(o.countBytes));
        }
        if (isText(type)) {
            out += o.payload;
        } else {
            const std::size_t refs = type == kDict ? o.refs.size() / 2 * 2 : o.refs.size();
            for (std::size_t i = 0; i < refs; ++i) writeBig(out, o.refs[i], static_cast<std::size_t>(refSize));
        }
        return out;
    }
    out.push_back(static_cast<char>(o.marker));
    if (type != kNull) out += o.payload;
    return out;
}

std::string encode(const Plist& plist) {
    std::string out = "bplist00";
    int refSize = plist.refSize;
    if (!plist.sizesForced) {
        uint64_t largest = plist.top;
        for (const Object& o : plist.objects)
            for (uint64_t r : o.refs) largest = std::max(largest, r);
        refSize = std::max(refSize, widthFor(largest));
    }
    std::vector<uint64_t> places;
    for (const Object& o : plist.objects) {
        places.push_back(out.size());
        out += encodeObject(o, refSize);
    }
    const uint64_t table = out.size();
    int offsetSize = plist.offsetSize;
    if (!plist.sizesForced) offsetSize = std::max(offsetSize, widthFor(table));
    for (std::size_t i = 0; i < plist.objects.size(); ++i) {
        const Object& o = plist.objects[i];
        uint64_t at = places[i];
        if (o.offsetMode == 1 && !places.empty())
            at = places[o.offsetTarget % places.size()] + static_cast<uint64_t>(o.offsetDelta);
        else if (o.offsetMode == 2)
            at = o.offsetTarget;
        writeBig(out, at, static_cast<std::size_t>(offsetSize));
    }
    out += std::string(6, '\0');
    out.push_back(static_cast<char>(offsetSize));
    out.push_back(static_cast<char>(refSize));
    writeBig(out, plist.countLies ? plist.objectCountLie : plist.objects.size(), 8);
    writeBig(out, plist.top, 8);
    writeBig(out, plist.tableLies ? plist.tableOffsetLie : table, 8);
    return out;
}

class Mutation {
public:
    Mutation(Plist& plist, unsigned seed, ByteMutator mutateBytes) : p_(plist), rng_(seed), mutateBytes_(mutateBytes) {}

    void apply() {
        switch (below(16)) {
            case 0: markerType(); break;
            case 1: markerInfo(); break;
            case 2: countWidth(); break;
            case 3: countLie(); break;
            case 4: sizes(); break;
            case 5:
            case 6: share(); break;
            case 7: fan(); break;
            case 8: nest(); break;
            case 9: nulInText(); break;
            case 10: addObject(); break;
            case 11: offset(); break;
            case 12: trailer(); break;
            case 13: bytes(); break;
            case 14: dropOrRepeatRef(); break;
            default: p_.top = pickObject(); break;
        }
    }

private:
    uint64_t below(uint64_t n) { return n ? rng_() % n : 0; }
    bool chance(int inN) { return below(static_cast<uint64_t>(inN)) == 0; }
    uint64_t pickObject() { return below(p_.objects.size()); }
    Object& anyObject() { return p_.objects[pickObject()]; }

    // A count or size a careless reader multiplies, adds to or allocates from.
    uint64_t awkwardNumber(uint64_t near) {
        // clang-format off
        static const uint64_t kValues[] = {
            0, 1, 14, 15, 16,                                          // the four-bit count's edge
            0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0xFFFF, 0x10000,          // one and two bytes
            0x7FFFFFFF, 0x80000000ull, 0xFFFFFFFFull, 0x100000000ull,  // four bytes
            0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull, ~0ull};      // eight bytes
        // clang-format on
        switch (below(4)) {
            case 0: return near + 1;
            case 1: return near ? near - 1 : 0;
            case 2: return rng_();
            default: return kValues[below(sizeof kValues / sizeof kValues[0])];
        }
    }

    Object* container() {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < p_.objects.size(); ++i)
            if (isContainer(p_.objects[i].type())) found.push_back(i);
        return found.empty() ? nullptr : &p_.objects[found[below(found.size())]];
    }

    uint64_t add(Object o) {
        p_.objects.push_back(std::move(o));
        return p_.objects.size() - 1;
    }

    // Makes a new object referred to from a container (or the root when there is none).
    void hang(uint64_t index) {
        // The key is made first: adding it may move every object, and the container with them.
        const uint64_t key = makeKey();
        if (Object* c = container()) {
            if (c->type() == kDict) c->refs.insert(c->refs.begin() + static_cast<long>(c->refs.size() / 2), key);
            c->refs.push_back(index);
        } else {
            p_.top = index;
        }
    }

    uint64_t makeKey() {
        Object key;
        key.marker = kAscii << 4;
        key.payload = std::string(1 + below(4), static_cast<char>('a' + below(26)));
        return add(std::move(key));
    }

    void markerType() {
        Object& o = anyObject();
        o.marker = static_cast<uint8_t>((below(16) << 4) | (o.marker & 0xF));
    }

    void markerInfo() {
        Object& o = anyObject();
        const int info = static_cast<int>(below(16));
        o.marker = static_cast<uint8_t>((o.marker & 0xF0) | info);
        const int type = o.type();
        // Mostly the bytes the new width states; sometimes the old ones, which no longer agree.
        if ((type == kInt || type == kReal) && !chance(3))
            o.payload.resize(std::min(std::size_t{1} << info, kMostBytes), '\x5A');
        if (type == kUid && !chance(3)) o.payload.resize(static_cast<std::size_t>(info) + 1, '\x01');
    }

    void countWidth() {
        Object& o = anyObject();
        o.countExp = chance(4) ? -1 : static_cast<int>(chance(3) ? below(16) : below(5));
        if (o.countExp >= 0) {
            // Mostly the width the marker states; sometimes another (1..17 bytes), so the count
            // runs into the payload or stops short of it.
            o.countBytes = chance(4) ? static_cast<int>(1 + below(17)) : std::min(1 << o.countExp, 64);
        }
    }

    void countLie() {
        Object& o = anyObject();
        o.countLies = !o.countLies || chance(2);
        o.countLie = awkwardNumber(std::max(o.payload.size(), o.refs.size()));
    }

    void sizes() {
        p_.sizesForced = true;
        if (chance(2))
            p_.offsetSize = static_cast<int>(chance(3) ? 9 + below(247) : 1 + below(8));
        else
            p_.refSize = static_cast<int>(chance(4) ? 9 + below(247) : 1 + below(8));
    }

    // A reference to an object that something else refers to already (or to a container that
    // holds this one: a cycle).
    void share() {
        Object* c = container();
        if (!c) return hang(pickObject());
        if (c->refs.empty()) c->refs.push_back(pickObject());
        c->refs[below(c->refs.size())] = pickObject();
    }

    // Levels of arrays, each referring to the level below several times: a small file that
    // stands for a tree of width^levels leaves.
    void fan() {
        uint64_t lower = pickObject();
        const uint64_t levels = 2 + below(chance(3) ? 60 : 20), width = 2 + below(15);
        for (uint64_t l = 0; l < levels; ++l) {
            Object a;
            a.marker = (chance(4) ? kDict : kArray) << 4;
            const uint64_t key = a.type() == kDict ? makeKey() : 0;
            for (uint64_t i = 0; i < width; ++i) a.refs.push_back(a.type() == kDict ? key : lower);
            if (a.type() == kDict)
                for (uint64_t i = 0; i < width; ++i) a.refs.push_back(lower);
            lower = add(std::move(a));
        }
        if (chance(2))
            p_.top = lower;
        else
            hang(lower);
    }

    // A chain of containers, each holding the next, around the current root.
    void nest() {
        const uint64_t depth = chance(3) ? 1 + below(2000) : 400 + below(200);
        uint64_t inner = p_.top;
        const bool dicts = chance(3);
        const uint64_t key = dicts ? makeKey() : 0;
        for (uint64_t i = 0; i < depth; ++i) {
            Object a;
            a.marker = (dicts ? kDict : kArray) << 4;
            if (dicts) a.refs.push_back(key);
            a.refs.push_back(inner);
            inner = add(std::move(a));
        }
        p_.top = inner;
    }

    void nulInText() {
        std::vector<std::size_t> texts;
        for (std::size_t i = 0; i < p_.objects.size(); ++i)
            if (p_.objects[i].type() >= kAscii && p_.objects[i].type() <= kUtf8) texts.push_back(i);
        if (texts.empty()) {
            Object s;
            s.marker = static_cast<uint8_t>((kAscii + below(3)) << 4);
            s.payload = "ab";
            texts.push_back(add(std::move(s)));
            hang(texts.back());
        }
        Object& s = p_.objects[texts[below(texts.size())]];
        const std::size_t unit = s.type() == kUtf16 ? 2 : 1;
        const std::size_t at = below(s.payload.size() / unit + 1) * unit;
        s.payload.insert(at, std::string(unit, '\0'));
    }

    void addObject() {
        Object o;
        const int type = static_cast<int>(below(16));
        o.marker = static_cast<uint8_t>(type << 4);
        switch (type) {
            case kNull: o.marker = static_cast<uint8_t>(chance(2) ? 0x08 | below(2) : below(16)); break;
            case kInt:
            case kReal: {
                const int info = static_cast<int>(chance(3) ? below(16) : below(5));
                o.marker |= info;
                o.payload.assign(std::min(std::size_t{1} << info, kMostBytes), static_cast<char>(rng_()));
                break;
            }
            case kDate:
                o.marker |= 3;
                o.payload.assign(8, static_cast<char>(rng_()));
                break;
            case kUid: {
                const int info = static_cast<int>(below(16));
                o.marker |= info;
                o.payload.assign(static_cast<std::size_t>(info) + 1, static_cast<char>(rng_()));
                break;
            }
            default:
                if (isText(type)) {
                    o.payload.assign((type == kUtf16 ? 2 : 1) * below(40), static_cast<char>(0x20 + below(0x60)));
                } else if (isContainer(type)) {
                    for (uint64_t i = below(6) * (type == kDict ? 2 : 1); i > 0; --i) o.refs.push_back(pickObject());
                } else {
                    o.marker |= below(16);
                }
        }
        hang(add(std::move(o)));
    }

    void offset() {
        Object& o = anyObject();
        o.offsetMode = static_cast<int>(below(3));
        o.offsetTarget = o.offsetMode == 2 ? awkwardNumber(0) : pickObject();
        o.offsetDelta = static_cast<int64_t>(below(9)) - 4;
    }

    void trailer() {
        switch (below(3)) {
            case 0:
                p_.countLies = true;
                p_.objectCountLie = awkwardNumber(p_.objects.size());
                break;
            case 1: p_.top = awkwardNumber(p_.objects.size()); break;
            default: p_.tableLies = true; p_.tableOffsetLie = awkwardNumber(8);
        }
    }

    void bytes() {
        Object& o = anyObject();
        if (!mutateBytes_) return;
        std::string buffer = o.payload;
        buffer.resize(buffer.size() + 64);
        const std::size_t n = mutateBytes_(reinterpret_cast<uint8_t*>(buffer.data()), o.payload.size(), buffer.size());
        buffer.resize(std::min(n, buffer.size()));
        o.payload = buffer;
    }

    void dropOrRepeatRef() {
        Object* c = container();
        if (!c || c->refs.empty()) return addObject();
        const std::size_t at = below(c->refs.size());
        if (chance(2))
            c->refs.erase(c->refs.begin() + static_cast<long>(at));
        else
            c->refs.insert(c->refs.begin() + static_cast<long>(at), 1 + below(64), uint64_t{c->refs[at]});
    }

    Plist& p_;
    std::mt19937_64 rng_;
    ByteMutator mutateBytes_;
};

// A dictionary of a string, an integer, a real, a date, data and an array of both booleans.
Plist smallPlist() {
    Plist p;
    auto add = [&p](uint8_t marker, std::string payload, std::vector<uint64_t> refs = {}) {
        Object o;
        o.marker = marker;
        o.payload = std::move(payload);
        o.refs = std::move(refs);
        p.objects.push_back(std::move(o));
    };
    add(0xD0, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    for (const char* key : {"s", "i", "r", "d", "a"}) add(0x50, key);
    add(0x50, "text");
    add(0x10, "\x2A");
    add(0x23, std::string("\x3F\xF0\0\0\0\0\0\0", 8));
    add(0x33, std::string(8, '\0'));
    add(0xA0, "", {11, 12});
    add(0x08, "");
    add(0x09, "");
    return p;
}

}  // namespace

std::size_t mutateBinaryPlist(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              ByteMutator mutateBytes) {
    Plist original;
    if (!decode(data, size, original) || original.objects.empty()) original = smallPlist();
    std::mt19937 rng(seed);
    for (int attempt = 0; attempt < 4; ++attempt) {
        Plist plist = original;
        const int changes = attempt == 0 ? 1 + static_cast<int>(rng() % 4) : 1;
        for (int i = 0; i < changes; ++i) Mutation(plist, static_cast<unsigned>(rng()), mutateBytes).apply();
        const std::string out = encode(plist);
        if (out.size() <= maxSize) {
            std::memcpy(data, out.data(), out.size());
            return out.size();
        }
    }
    return 0;
}

}  // namespace lumetta::fuzz
