// Tells another program what a program shows through SDL's renderer, so that
// it can do the same presenting work: loaded into the real program with
// LD_PRELOAD by tests/outside/field_idle.sh, it passes SDL_UpdateTexture and
// SDL_RenderPresent on to SDL and, at each present, writes one line to the
// FIFO named by $FIELD_IDLE_PRESENTS: "p" and the rectangle "x y w h" of
// each texture upload since the present before. outside_minimal_present
// (follow) reads them. Nothing is written while no reader has the FIFO open,
// and a full FIFO drops the line rather than making the program wait.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

template <class Fn>
Fn Next(Fn, const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

struct Tap {
  std::string line = "p";  // the line of the coming present
  int fd = -1;

  void Upload(int x, int y, int w, int h) {
    char part[64];
    std::snprintf(part, sizeof part, " %d %d %d %d", x, y, w, h);
    line += part;
  }

  void Present() {
    line += '\n';
    if (fd < 0) {
      const char* path = std::getenv("FIELD_IDLE_PRESENTS");
      if (path != nullptr && *path != '\0') fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd >= 0 && !Write()) {
      close(fd);  // the reader has gone; a new one may open the FIFO again
      fd = -1;
    }
    line.resize(1);  // the mark "p" alone
  }

  // False when the reader has gone. The SIGPIPE that a write then raises is
  // taken here: it would end the program.
  bool Write() {
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    const bool gone = write(fd, line.data(), line.size()) < 0 && errno == EPIPE;
    if (gone) {
      const timespec now{};
      sigtimedwait(&pipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return !gone;
  }
};

Tap& TheTap() {
  static Tap tap;
  return tap;
}

}  // namespace

extern "C" {

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  static const auto next = Next(&SDL_UpdateTexture, "SDL_UpdateTexture");
  static const auto query = Next(&SDL_QueryTexture, "SDL_QueryTexture");
  if (rect != nullptr) {
    TheTap().Upload(rect->x, rect->y, rect->w, rect->h);
  } else {
    int w = 0, h = 0;
    query(texture, nullptr, nullptr, &w, &h);
    TheTap().Upload(0, 0, w, h);
  }
  return next(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto next = Next(&SDL_RenderPresent, "SDL_RenderPresent");
  next(renderer);
  TheTap().Present();
}

}  // extern "C"
