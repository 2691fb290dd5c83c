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

constexpr char kMagic[8] = {'S', 'O', 'R', 'T', 'I', 'E', 'C', 'K'};
// Read back in another byte order it is another number, so such a file misses.
constexpr uint32_t kFormat = 1;
constexpr size_t kHeaderBytes = 32;
constexpr size_t kMaxKeyBytes = 4096;
constexpr size_t kTextureHeaderBytes = 8;
constexpr uint32_t kMaxTextureSide = 1u << 15;
// A temporary older than this was left by a writer that died: a live one renames within
// moments.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t x) {
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 32;
    return x;
}

template <class T>
void Put(std::vector<uint8_t>& out, size_t at, T value) {
    std::memcpy(out.data() + at, &value, sizeof value);
}

template <class T>
T Get(const std::vector<uint8_t>& in, size_t at) {
    T value{};
    std::memcpy(&value, in.data() + at, sizeof value);
    return value;
}

uint64_t EntryChecksum(std::string_view key, std::span<const uint8_t> bytes) {
    const auto* k = reinterpret_cast<const uint8_t*>(key.data());
    return CacheFolder::Hash(bytes, CacheFolder::Hash({k, key.size()}));
}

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

bool IsTemporaryName(const std::string& name) {
    // ".<entry>.XXXXXX", as mkstemp fills the template below.
    return name.size() > 9 && name[0] == '.' && name[name.size() - 7] == '.';
}

// Removes the temporaries that writers killed mid-write left in the folder.
void SweepLeftovers(const fs::path& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code kind;
        if (!IsTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(kind))
            continue;
        const auto written = entry.last_write_time(kind);
        if (!kind && now - written > kLeftoverAge)
            fs::remove(entry.path(), kind);
    }
}

}  // namespace

CacheFolder::CacheFolder(fs::path folder) : folder(std::move(folder)) {}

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

bool CacheFolder::ReadEntry(std::string_view name, std::string_view key, std::vector<uint8_t>& file,
                            size_t& offset) const {
    if (!Enabled() || key.size() > kMaxKeyBytes)
        return false;
    if (!ReadRegularFile(EntryPath(name), kMaxEntryBytes + kHeaderBytes + kMaxKeyBytes, file).Ok())
        return false;
    if (file.size() < kHeaderBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0 ||
        Get<uint32_t>(file, 8) != kFormat)
        return false;
    const uint32_t keyBytes = Get<uint32_t>(file, 12);
    const uint64_t payload = Get<uint64_t>(file, 16);
    if (keyBytes != key.size() || file.size() < kHeaderBytes + keyBytes ||
        payload != file.size() - kHeaderBytes - keyBytes)
        return false;
    if (std::memcmp(file.data() + kHeaderBytes, key.data(), key.size()) != 0)
        return false;
    offset = kHeaderBytes + keyBytes;
    return EntryChecksum(key, {file.data() + offset, payload}) == Get<uint64_t>(file, 24);
}

std::optional<std::vector<uint8_t>> CacheFolder::Read(std::string_view name, std::string_view key) const {
    std::vector<uint8_t> file;
    size_t offset = 0;
    if (!ReadEntry(name, key, file, offset))
        return std::nullopt;
    file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    return file;
}

bool CacheFolder::Write(std::string_view name, std::string_view key, std::span<const uint8_t> bytes) const {
    if (!Enabled() || key.size() > kMaxKeyBytes || bytes.size() > kMaxEntryBytes)
        return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return false;
    {
        static std::mutex swept;
        static std::vector<fs::path> done;
        std::lock_guard lock(swept);
        if (std::find(done.begin(), done.end(), folder) == done.end()) {
            done.push_back(folder);
            SweepLeftovers(folder);
        }
    }
    const fs::path target = EntryPath(name);
    std::string refused;
    if (!MayReplaceWithFile(target, refused))
        return false;

    std::vector<uint8_t> header(kHeaderBytes + key.size());
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    Put<uint32_t>(header, 8, kFormat);
    Put<uint32_t>(header, 12, static_cast<uint32_t>(key.size()));
    Put<uint64_t>(header, 16, static_cast<uint64_t>(bytes.size()));
    Put<uint64_t>(header, 24, EntryChecksum(key, bytes));
    std::memcpy(header.data() + kHeaderBytes, key.data(), key.size());

    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const bool written =
        WriteAll(fd, header.data(), header.size()) && WriteAll(fd, bytes.data(), bytes.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::shared_ptr<Texture> CacheFolder::ReadTexture(std::string_view name, std::string_view key) const {
    std::vector<uint8_t> file;
    size_t at = 0;
    if (!ReadEntry(name, key, file, at) || file.size() - at < kTextureHeaderBytes)
        return nullptr;
    const uint32_t w = Get<uint32_t>(file, at);
    const uint32_t h = Get<uint32_t>(file, at + 4);
    at += kTextureHeaderBytes;
    if (w == 0 || h == 0 || w > kMaxTextureSide || h > kMaxTextureSide ||
        file.size() - at != size_t{w} * h * 4)
        return nullptr;
    auto texture = std::make_shared<Texture>(static_cast<int>(w), static_cast<int>(h));
    std::memcpy(texture->MutablePixels().data(), file.data() + at, file.size() - at);
    return texture;
}

bool CacheFolder::WriteTexture(std::string_view name, std::string_view key, const Texture& texture) const {
    if (!Enabled() || texture.Width() <= 0 || texture.Height() <= 0)
        return false;
    std::vector<uint8_t> bytes(kTextureHeaderBytes + texture.Pixels().size() * 4);
    Put<uint32_t>(bytes, 0, static_cast<uint32_t>(texture.Width()));
    Put<uint32_t>(bytes, 4, static_cast<uint32_t>(texture.Height()));
    std::memcpy(bytes.data() + kTextureHeaderBytes, texture.Pixels().data(), texture.Pixels().size() * 4);
    return Write(name, key, bytes);
}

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
    for (uint64_t l : lane) h = Mix(h ^ l) * kMul;
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = Mix(h ^ w) * kMul;
        p += 8;
        n -= 8;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    return Mix(h ^ tail ^ (n << 56));
}

std::string CacheFolder::Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace sortie::engine
