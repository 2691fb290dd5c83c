/*
 * Keeps byte blobs and textures as single files, each a 40-byte header, the key and the payload,
 * and hands them back only when key and checksum match. Both read methods open an EntryReader,
 * which checks header and key first, so the caller can size its buffer before Take reads and
 * verifies the payload. Both write methods end in WriteEntry, which fills a temporary beside the
 * target and renames it over the old entry. The shape pair tells the two kinds apart: Read accepts
 * only zeros, ReadTexture only non-zero sides. Writers share one piece of state, the list of
 * folders already swept, under a mutex.
 */
#include "engine/app/CacheFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/app/RegularFile.h"

namespace sortie::engine {

namespace {

namespace fs = std::filesystem;

// Eight characters with no terminating zero, so it is copied and compared by sizeof, not as a
// string.
constexpr char kMagic[8] = {'S', 'O', 'R', 'T', 'I', 'E', 'C', 'K'};
// Read back in another byte order it is another number, so such a file misses.
constexpr uint32_t kFormat = 2;
// Magic, format, key length, payload length, checksum, then the shape: two 32-bit numbers a
// kind of entry may give its payload (a texture's size), zero for plain bytes.
constexpr size_t kHeaderBytes = 40;
constexpr size_t kMaxKeyBytes = 4096;
constexpr uint32_t kMaxTextureSide = 1u << 15;
// A temporary older than this was left by a writer that died: a live one renames within
// moments.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

// Odd, so multiplying by it modulo 2^64 can be undone and loses no information.
constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

// Every step, a shift-xor or a multiplication by an odd number, can be undone, so two different
// inputs never give the same result. Zero stays zero.
uint64_t Mix(uint64_t x) {
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 32;
    return x;
}

// Copies the bytes because header fields sit in a plain byte array that need not be aligned for T.
// The value keeps the machine's own byte order.
template <class T>
void Put(uint8_t* out, T value) {
    std::memcpy(out, &value, sizeof value);
}

template <class T>
T Get(const uint8_t* in) {
    T value{};
    std::memcpy(&value, in, sizeof value);
    return value;
}

struct Shape {
    uint32_t A = 0;
    uint32_t B = 0;
};

// Chains three hashes, each the seed of the next: key, shape, payload. The shape takes part
// because 2x8 and 4x4 textures have payloads of the same length, so a damaged size could otherwise
// go unnoticed.
uint64_t EntryChecksum(std::string_view key, Shape shape, std::span<const uint8_t> bytes) {
    const auto* k = reinterpret_cast<const uint8_t*>(key.data());
    uint8_t packed[8];
    Put(packed, shape.A);
    Put(packed + 4, shape.B);
    return CacheFolder::Hash(bytes, CacheFolder::Hash(packed, CacheFolder::Hash({k, key.size()})));
}

// One write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Succeeds only with all `size` bytes: a read of 0 means the file ended early and counts as
// failure. A size of 0 succeeds without reading.
bool ReadAll(int fd, uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool IsTemporaryName(const std::string& name) {
    // ".<entry>.XXXXXX", as mkstemp fills the template below.
    return name.size() > 9 && name[0] == '.' && name[name.size() - 7] == '.';
}

// Removes the temporaries that writers killed mid-write left in the folder.
void SweepLeftovers(const fs::path& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // The error_code forms are used because a range-based for would throw when a step fails; here
    // a failed step just ends the sweep.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        // Separate from `ec`, so a file that vanishes or cannot be examined is skipped without
        // ending the walk.
        std::error_code kind;
        if (!IsTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(kind))
            continue;
        const auto written = entry.last_write_time(kind);
        if (!kind && now - written > kLeftoverAge)
            fs::remove(entry.path(), kind);
    }
}

// An entry file opened for reading, its header checked against the key.
class EntryReader {
public:
    // Each early return leaves `ok` false, so Ok() must be asked before anything else is used. On
    // success the descriptor stands at the first payload byte, which is where Take reads on.
    EntryReader(const fs::path& file, std::string_view key) {
        // O_NONBLOCK matters for the open itself: a FIFO without a writer would block here, before
        // fstat could reject it.
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st {};
        // Only a regular file is read: a FIFO or a device put there is never waited on.
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
            static_cast<uint64_t>(st.st_size) > kHeaderBytes + kMaxKeyBytes + CacheFolder::kMaxEntryBytes)
            return;
        uint8_t header[kHeaderBytes];
        if (!ReadAll(fd, header, sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0 ||
            Get<uint32_t>(header + 8) != kFormat || Get<uint32_t>(header + 12) != key.size())
            return;
        payload = Get<uint64_t>(header + 16);
        checksum = Get<uint64_t>(header + 24);
        shape = {Get<uint32_t>(header + 32), Get<uint32_t>(header + 36)};
        // The length in the header must agree with the real file: 61 bytes with a 5-byte key leave
        // 61 - 40 - 5 = 16. If the file ends inside the key, the subtraction wraps round, and the
        // key read below then comes up short.
        if (payload != static_cast<uint64_t>(st.st_size) - kHeaderBytes - key.size())
            return;
        std::string stored(key.size(), '\0');
        if (!ReadAll(fd, reinterpret_cast<uint8_t*>(stored.data()), stored.size()) || stored != key)
            return;
        this->key = key;
        ok = true;
    }
    ~EntryReader() {
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would close the same descriptor twice.
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    bool Ok() const { return ok; }
    size_t Payload() const { return static_cast<size_t>(payload); }
    Shape EntryShape() const { return shape; }
    // Reads the payload into `out` (Payload() bytes) and checks it.
    bool Take(uint8_t* out) {
        // Works once, as reading moves the file position to the end. On false, `out` may already
        // be partly overwritten and must be thrown away.
        return ok && ReadAll(fd, out, Payload()) && EntryChecksum(key, shape, {out, Payload()}) == checksum;
    }

private:
    int fd = -1;
    bool ok = false;
    uint64_t payload = 0;
    uint64_t checksum = 0;
    Shape shape;
    // Points into the caller's key, which must outlive the reader because Take hashes it again.
    std::string_view key;
};

bool WriteEntry(const CacheFolder& cache, std::string_view name, std::string_view key, Shape shape,
                std::span<const uint8_t> bytes);

}  // namespace

CacheFolder::CacheFolder(fs::path folder) : folder(std::move(folder)) {}

// Path separators are replaced too, so the result stays directly inside the folder: "ui/star"
// becomes "ui_star", ".." becomes "_.." and an empty name "_". Names that differ only in replaced
// characters share a file, and then only the stored key tells their entries apart.
fs::path CacheFolder::EntryPath(std::string_view name) const {
    std::string safe(name);
    for (char& c : safe) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (!plain)
            c = '_';
    }
    // Never a hidden name: those are the temporaries.
    if (safe.empty() || safe[0] == '.')
        safe.insert(safe.begin(), '_');
    return folder / safe;
}

std::optional<std::vector<uint8_t>> CacheFolder::Read(std::string_view name, std::string_view key) const {
    if (!Enabled() || key.size() > kMaxKeyBytes)
        return std::nullopt;
    EntryReader entry(EntryPath(name), key);
    if (!entry.Ok() || entry.EntryShape().A != 0 || entry.EntryShape().B != 0)
        return std::nullopt;
    // The reader has already matched this length to the file's real size, so a damaged header
    // cannot cause a huge allocation.
    std::vector<uint8_t> bytes(entry.Payload());
    if (!entry.Take(bytes.data()))
        return std::nullopt;
    return bytes;
}

bool CacheFolder::Write(std::string_view name, std::string_view key, std::span<const uint8_t> bytes) const {
    return WriteEntry(*this, name, key, {}, bytes);
}

std::shared_ptr<Texture> CacheFolder::ReadTexture(std::string_view name, std::string_view key) const {
    if (!Enabled() || key.size() > kMaxKeyBytes)
        return nullptr;
    EntryReader entry(EntryPath(name), key);
    if (!entry.Ok())
        return nullptr;
    const Shape size = entry.EntryShape();
    // The product is taken in size_t, since at the largest sides 32768 * 32768 * 4 is 2^32, which
    // would wrap to 0 in 32 bits. A 256x128 texture needs exactly 131072 bytes.
    if (size.A == 0 || size.B == 0 || size.A > kMaxTextureSide || size.B > kMaxTextureSide ||
        entry.Payload() != size_t{size.A} * size.B * 4)
        return nullptr;
    // Straight into the texture's own pixels.
    auto texture = std::make_shared<Texture>(static_cast<int>(size.A), static_cast<int>(size.B));
    if (!entry.Take(reinterpret_cast<uint8_t*>(texture->MutablePixels().data())))
        return nullptr;
    return texture;
}

bool CacheFolder::WriteTexture(std::string_view name, std::string_view key, const Texture& texture) const {
    // A side of zero must not reach the file, as a zero shape marks plain bytes.
    if (texture.Width() <= 0 || texture.Height() <= 0)
        return false;
    const auto* pixels = reinterpret_cast<const uint8_t*>(texture.Pixels().data());
    return WriteEntry(*this, name, key,
                      {static_cast<uint32_t>(texture.Width()), static_cast<uint32_t>(texture.Height())},
                      {pixels, texture.Pixels().size() * 4});
}

namespace {

bool WriteEntry(const CacheFolder& cache, std::string_view name, std::string_view key, Shape shape,
                std::span<const uint8_t> bytes) {
    if (!cache.Enabled() || key.size() > kMaxKeyBytes || bytes.size() > CacheFolder::kMaxEntryBytes)
        return false;
    const fs::path& folder = cache.Path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // This test decides, not the error of create_directories, which it overwrites.
    if (!fs::is_directory(folder, ec))
        return false;
    {
        // Each folder is swept once per process, at its first write. The lock is held during the
        // sweep, so other writers wait for it.
        static std::mutex swept;
        static std::vector<fs::path> done;
        std::lock_guard lock(swept);
        if (std::find(done.begin(), done.end(), folder) == done.end()) {
            done.push_back(folder);
            SweepLeftovers(folder);
        }
    }
    const fs::path target = cache.EntryPath(name);
    std::string refused;
    if (!MayReplaceWithFile(target, refused))
        return false;

    // Header and key share one buffer; the offsets must stay the same as those EntryReader reads.
    std::vector<uint8_t> header(kHeaderBytes + key.size());
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    Put<uint32_t>(header.data() + 8, kFormat);
    Put<uint32_t>(header.data() + 12, static_cast<uint32_t>(key.size()));
    Put<uint64_t>(header.data() + 16, static_cast<uint64_t>(bytes.size()));
    Put<uint64_t>(header.data() + 24, EntryChecksum(key, shape, bytes));
    Put<uint32_t>(header.data() + 32, shape.A);
    Put<uint32_t>(header.data() + 36, shape.B);
    std::memcpy(header.data() + kHeaderBytes, key.data(), key.size());

    // The temporary lies in the target's folder because rename cannot cross file systems. mkstemp
    // replaces the X's in this string, so afterwards it holds the real name.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const bool written =
        WriteAll(fd, header.data(), header.size()) && WriteAll(fd, bytes.data(), bytes.size());
    // Closed whether or not the writing worked, so the descriptor does not leak. Its result counts
    // because some file systems report a write error only at close.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Worked out on the first call and then kept. The inode number is added to size and time, so a
// different file that agrees in both can still be told apart.
const std::string& CacheFolder::ProgramStamp() {
    static const std::string stamp = [] {
        struct stat st {};
        if (::stat("/proc/self/exe", &st) != 0)
            return std::string();
        return "program " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ino);
    }();
    return stamp;
}

// The length goes into the start value, so runs of zero bytes of different lengths start
// differently. Words are read in machine byte order. An input of 45 bytes takes one round of 32,
// one word of 8 and a tail of 5.
uint64_t CacheFolder::Hash(std::span<const uint8_t> bytes, uint64_t seed) {
    uint64_t h = Mix(seed ^ (bytes.size() * kMul));
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    // Four independent lanes keep the multiplier busy.
    uint64_t lane[4] = {h, h ^ kMul, h + kMul, h ^ 0x632BE59BD9B4E019ull};
    while (n >= 32) {
        for (int i = 0; i < 4; ++i) {
            uint64_t w;
            std::memcpy(&w, p + 8 * i, 8);
            lane[i] = (lane[i] ^ w) * kMul;
            lane[i] ^= lane[i] >> 29;
        }
        p += 32;
        n -= 32;
    }
    // Mixing between the lanes makes their order count.
    for (uint64_t l : lane) h = Mix(h ^ l) * kMul;
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = Mix(h ^ w) * kMul;
        p += 8;
        n -= 8;
    }
    // At most 7 bytes are left, so on a little-endian machine the top byte of `tail` is free for
    // their count.
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    return Mix(h ^ tail ^ (n << 56));
}

std::string CacheFolder::Hex(uint64_t value) {
    // Sixteen digits and the terminating zero. Leading zeros are kept, so 255 gives
    // 00000000000000ff and all results have one length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace sortie::engine
