#include "engine/sdl/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/app/RegularFile.h"

namespace sortie::sdl {

namespace {

// An SDL stream that appends what is written to a byte vector, so the encoder never touches the
// disk and every write error is ours to see.
SDL_RWops* MemoryOutput(std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr)
        return nullptr;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
            return Sint64(out->size());
        return SDL_SetError("the PNG stream only appends");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

bool Fail(std::string& error, const std::filesystem::path& file, int code) {
    error = "cannot write " + file.string() + ": " + std::strerror(code);
    return false;
}

// Writes `bytes` to a fresh file beside `file` and renames it over `file` only when every byte
// reached the disk: a full disk or a file-size limit leaves no half-written or empty picture.
bool WriteReplacing(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                    std::string& error) {
    if (!engine::MayReplaceWithFile(file, error))
        return false;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Fail(error, file, errno);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int failure = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    for (size_t done = 0; failure == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            failure = errno;
        else if (n > 0)
            done += size_t(n);
    }
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return Fail(error, file, failure);
    }
    return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const std::vector<uint32_t>& rgba8TopDown, int w, int h,
              std::string& error) {
    if (w <= 0 || h <= 0 || rgba8TopDown.size() != size_t(w) * size_t(h)) {
        error = "screenshot has no pixels";
        return false;
    }
    // SDL_PIXELFORMAT_RGBA32 is bytes R, G, B, A in memory on every byte order, as our pixels are.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba8TopDown.data()), w,
                                                              h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    std::vector<uint8_t> png;
    SDL_RWops* out = MemoryOutput(png);
    const bool encoded = out != nullptr && IMG_SavePNG_RW(surface, out, 1) == 0 && !png.empty();
    SDL_FreeSurface(surface);
    if (!encoded) {
        error = "cannot encode " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return WriteReplacing(file, png, error);
}

}  // namespace sortie::sdl
