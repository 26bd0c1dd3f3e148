#include "engine/storage/BinaryPropertyList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/storage/PropertyList.h"

namespace engine {

namespace {

constexpr std::size_t kHeader = 8;
constexpr std::size_t kTrailer = 32;
constexpr char kMagic[] = "bplist00";

// Walked size allowed per byte of file, and a floor so that a small file with a few shared
// strings (which writers share on purpose) is never refused: a writer that shares every repeated
// key spends at least one reference byte on each use, and no key the game or a tool writes is
// near this long. The game's own lists walk to about one unit a byte. Whatever walks the tree
// later (the store's XML, the game's lookups) does work in proportion to it, so the bound is kept
// small: a few kilobytes of shared references must not stand for a tree of millions of values.
constexpr uint64_t kBudgetPerByte = 16;
constexpr uint64_t kBudgetFloor = uint64_t(1) << 16;

uint64_t bigEndianAt(const std::string& bytes, std::size_t at, std::size_t size) {
    uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes), budget_(BinaryPropertyList::budgetFor(bytes.size())) {}

    Value read() {
        if (!readTrailer()) return Value();
        switch (enter(rootIndex_, 0, false)) {
            case Step::Failed: return Value();
            case Step::Done: return memo(rootIndex_).value;
            case Step::Opened: break;
        }
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (frame.next == frame.count) {
                if (!finish()) return Value();
                continue;
            }
            const uint64_t at = frame.next++;
            const int depth = frame.depth + 1;
            if (frame.dictionary) {
                uint64_t key = 0;
                if (!referenceAt(frame.refs + at * refSize_, key) || !readKey(key, frame)) return Value();
            }
            uint64_t child = 0;
            const std::size_t slot =
                frame.dictionary ? frame.refs + (frame.count + at) * refSize_ : frame.refs + at * refSize_;
            if (!referenceAt(slot, child)) return Value();
            // `frame` is not used past here: entering a container grows the stack.
            const Step step = enter(child, depth, false);
            if (step == Step::Failed) return Value();
            if (step == Step::Done && !addToTop(memo(child))) return Value();
        }
        return result_;
    }

    const std::string& error() const { return error_; }

private:
    enum class Step { Failed, Done, Opened };
    enum class State : uint8_t { Reading, Read };

    struct Memo {
        State state = State::Reading;
        Value value;
        uint64_t cost = 0;  // the walked size of the value, counted per reference below it
        int height = 0;     // containers below it on its deepest path
    };

    // A container being read: its references are taken one at a time, in file order.
    struct Frame {
        uint64_t index = 0;
        int depth = 0;
        bool dictionary = false;
        uint64_t count = 0;
        std::size_t refs = 0;  // where its references start
        uint64_t next = 0;
        uint64_t cost = 1;
        int height = 0;
        std::vector<Value> items;
        std::vector<Value::Entry> entries;
        std::string key;  // the key whose value is being read
    };

    bool fail(const char* why) {
        error_ = why;
        return false;
    }

    bool readTrailer() {
        const std::size_t n = bytes_.size();
        if (n < kHeader + kTrailer || bytes_.compare(0, kHeader, kMagic) != 0)
            return fail("no binary property list header");
        if (n > std::numeric_limits<uint32_t>::max()) return fail("the file is too large");
        const std::size_t trailer = n - kTrailer;
        offsetSize_ = static_cast<unsigned char>(bytes_[trailer + 6]);
        refSize_ = static_cast<unsigned char>(bytes_[trailer + 7]);
        const uint64_t objects = bigEndianAt(bytes_, trailer + 8, 8);
        const uint64_t root = bigEndianAt(bytes_, trailer + 16, 8);
        const uint64_t table = bigEndianAt(bytes_, trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return fail("offsets or references wider than 8 bytes");
        if (table < kHeader || table > trailer) return fail("the offset table lies outside the file");
        if (objects == 0 || objects > (trailer - table) / offsetSize_)
            return fail("the offset table does not fit the file");
        if (root >= objects) return fail("the root is no object of the file");
        table_ = static_cast<std::size_t>(table);
        objects_ = objects;
        rootIndex_ = root;
        slots_.assign(static_cast<std::size_t>(objects), 0);
        return true;
    }

    Memo& memo(uint64_t index) { return memos_[slots_[static_cast<std::size_t>(index)] - 1]; }

    bool referenceAt(std::size_t at, uint64_t& index) {
        index = bigEndianAt(bytes_, at, refSize_);
        return index < objects_ || fail("a reference to no object of the file");
    }

    // The count in a marker's low four bits, or in the integer object after it when they are all
    // set. `at` moves past what was read; `end` bounds it.
    bool countAt(unsigned nibble, std::size_t& at, std::size_t end, uint64_t& count) {
        if (nibble != 0x0F) {
            count = nibble;
            return true;
        }
        if (at >= end) return fail("an object runs past the object data");
        const unsigned char marker = static_cast<unsigned char>(bytes_[at]);
        if ((marker >> 4) != 0x1 || (marker & 0x0F) > 4) return fail("a length that is no integer of 1 to 16 bytes");
        const std::size_t size = std::size_t(1) << (marker & 0x0F);
        if (size > end - at - 1) return fail("an object runs past the object data");
        if (size == 16 && bigEndianAt(bytes_, at + 1, 8) != 0) return fail("a length wider than 64 bits");
        count = bigEndianAt(bytes_, at + 1 + (size == 16 ? 8 : 0), size == 16 ? 8 : size);
        at += 1 + size;
        return true;
    }

    // Reads object `index` met at `depth`. A value already read is shared (Done); a container
    // not yet read is pushed (Opened); anything else is read whole (Done). A key must be text,
    // and keys stand outside the nesting.
    Step enter(uint64_t index, int depth, bool key) {
        uint32_t& slot = slots_[static_cast<std::size_t>(index)];
        if (slot != 0) {
            const Memo& seen = memos_[slot - 1];
            if (seen.state == State::Reading) return failStep("an object holds itself");
            if (depth + seen.height > PropertyList::kMaxDepth) return failStep("containers are nested too deeply");
            if (key && !seen.value.isString()) return failStep("a dictionary key is no string");
            return Step::Done;
        }
        if (depth > PropertyList::kMaxDepth) return failStep("containers are nested too deeply");
        const std::size_t start = static_cast<std::size_t>(
            bigEndianAt(bytes_, table_ + static_cast<std::size_t>(index) * offsetSize_, offsetSize_));
        // Objects lie between the header and the offset table.
        if (start < kHeader || start >= table_) return failStep("an object offset outside the object data");
        const std::size_t end = table_;
        const unsigned char marker = static_cast<unsigned char>(bytes_[start]);
        const unsigned kind = marker >> 4, low = marker & 0x0F;
        if (key && kind != 0x5 && kind != 0x6) return failStep("a dictionary key is no string");
        std::size_t at = start + 1;
        Memo read;
        read.state = State::Read;
        switch (kind) {
            case 0x0:
                if (low != 0x8 && low != 0x9) return failStep("an object of unknown kind");
                read.value = Value::boolean(low == 0x9);
                break;
            case 0x1: {
                if (low > 4) return failStep("an integer wider than 16 bytes");
                const std::size_t size = std::size_t(1) << low;
                if (size > end - at) return failStep("an object runs past the object data");
                uint64_t v = bigEndianAt(bytes_, at + (size == 16 ? 8 : 0), size == 16 ? 8 : size);
                if (size == 16) {
                    // Kept when it fits 64 bits as the reader library read it: unsigned beyond the
                    // signed range (wrapping, as PropertyList documents), or negative.
                    const uint64_t high = bigEndianAt(bytes_, at, 8);
                    if (high != 0 && !(high == ~uint64_t(0) && (v >> 63) != 0))
                        return failStep("an integer wider than 64 bits");
                }
                read.value = Value::integer(static_cast<int64_t>(v));
                break;
            }
            case 0x2:
                if (low == 2 && end - at >= 4) {
                    const uint32_t bits = static_cast<uint32_t>(bigEndianAt(bytes_, at, 4));
                    float f;
                    std::memcpy(&f, &bits, sizeof f);
                    read.value = Value::real(f);
                } else if (low == 3 && end - at >= 8) {
                    read.value = Value::real(doubleAt(at));
                } else {
                    return failStep("a real that is not 4 or 8 bytes within the object data");
                }
                break;
            case 0x3:
                if (low != 3 || end - at < 8) return failStep("a date that is not 8 bytes within the object data");
                read.value = Value::real(doubleAt(at));
                break;
            case 0x4:
            case 0x5: {
                uint64_t count = 0;
                if (!countAt(low, at, end, count)) return Step::Failed;
                if (count > end - at) return failStep("an object runs past the object data");
                std::string text = bytes_.substr(at, static_cast<std::size_t>(count));
                if (kind == 0x5 && text.find('\0') != std::string::npos)
                    return failStep("a key or string holds a NUL character");
                read.cost += count;
                read.value = kind == 0x4 ? Value::data(std::move(text)) : Value::string(std::move(text));
                break;
            }
            case 0x6: {
                uint64_t count = 0;
                if (!countAt(low, at, end, count)) return Step::Failed;
                if (count > (end - at) / 2) return failStep("an object runs past the object data");
                std::string text;
                if (!utf16At(at, static_cast<std::size_t>(count), text)) return Step::Failed;
                read.cost += text.size();
                read.value = Value::string(std::move(text));
                break;
            }
            case 0x8: {
                const std::size_t size = low + 1;
                if (size > 8) return failStep("a uid wider than 8 bytes");
                if (size > end - at) return failStep("an object runs past the object data");
                read.value = Value::integer(static_cast<int64_t>(bigEndianAt(bytes_, at, size)));
                break;
            }
            case 0xA:
            case 0xD: {
                uint64_t count = 0;
                if (!countAt(low, at, end, count)) return Step::Failed;
                const uint64_t refs = kind == 0xD ? 2 : 1;
                if (count > (end - at) / refSize_ / refs) return failStep("a container runs past the object data");
                Frame frame;
                frame.index = index;
                frame.depth = depth;
                frame.dictionary = kind == 0xD;
                frame.count = count;
                frame.refs = at;
                if (frame.dictionary)
                    frame.entries.reserve(static_cast<std::size_t>(count));
                else
                    frame.items.reserve(static_cast<std::size_t>(count));
                memos_.emplace_back();
                slot = static_cast<uint32_t>(memos_.size());
                stack_.push_back(std::move(frame));
                return Step::Opened;
            }
            default: return failStep("an object of unknown kind");
        }
        read.cost += 1;
        memos_.push_back(std::move(read));
        slot = static_cast<uint32_t>(memos_.size());
        return Step::Done;
    }

    Step failStep(const char* why) {
        fail(why);
        return Step::Failed;
    }

    double doubleAt(std::size_t at) const {
        const uint64_t bits = bigEndianAt(bytes_, at, 8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

    // UTF-16 (big-endian) to UTF-8. A surrogate without its partner becomes U+FFFD, so that what
    // a tool wrote is not silently shortened.
    bool utf16At(std::size_t at, std::size_t units, std::string& out) {
        out.reserve(units * 2);
        for (std::size_t i = 0; i < units; ++i) {
            uint32_t code = static_cast<uint32_t>(bigEndianAt(bytes_, at + 2 * i, 2));
            if (code == 0) return fail("a key or string holds a NUL character");
            if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units) {
                const uint32_t next = static_cast<uint32_t>(bigEndianAt(bytes_, at + 2 * (i + 1), 2));
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00);
                    ++i;
                }
            }
            if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
            appendUtf8(out, code);
        }
        return true;
    }

    bool readKey(uint64_t index, Frame& frame) {
        if (enter(index, 0, true) == Step::Failed) return false;
        const Memo& key = memo(index);
        frame.key = key.value.stringValue();
        return add(frame, key.cost);
    }

    bool add(Frame& frame, uint64_t cost) {
        frame.cost += cost;
        return frame.cost <= budget_ || fail("shared objects would make the tree far larger than the file");
    }

    bool addToTop(const Memo& child) {
        Frame& frame = stack_.back();
        if (!add(frame, child.cost)) return false;
        frame.height = std::max(frame.height, child.height + 1);
        if (frame.dictionary)
            frame.entries.push_back({std::move(frame.key), child.value});
        else
            frame.items.push_back(child.value);
        return true;
    }

    // The top container has all its items: it becomes a shared value, handed to the container
    // below it or kept as the result.
    bool finish() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        Memo& done = memo(frame.index);
        done.state = State::Read;
        done.value =
            frame.dictionary ? Value::dictionary(std::move(frame.entries)) : Value::array(std::move(frame.items));
        done.cost = frame.cost;
        done.height = frame.height;
        if (stack_.empty()) {
            result_ = done.value;
            return true;
        }
        return addToTop(done);
    }

    const std::string& bytes_;
    const uint64_t budget_;
    std::size_t offsetSize_ = 0, refSize_ = 0, table_ = 0;
    uint64_t objects_ = 0, rootIndex_ = 0;
    std::vector<uint32_t> slots_;  // per object: 0 while unread, else its place in memos_ plus one
    std::vector<Memo> memos_;
    std::vector<Frame> stack_;
    Value result_;
    std::string error_;
};

}  // namespace

bool BinaryPropertyList::isBinary(const std::string& bytes) { return bytes.compare(0, kHeader, kMagic) == 0; }

uint64_t BinaryPropertyList::budgetFor(std::size_t fileSize) { return kBudgetFloor + kBudgetPerByte * fileSize; }

Value BinaryPropertyList::parse(const std::string& bytes, std::string* error) {
    Reader reader(bytes);
    Value tree = reader.read();
    if (error) *error = tree.isNull() ? reader.error() : std::string();
    return tree;
}

}  // namespace engine
