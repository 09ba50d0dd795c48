// The process's one application object and its window.
#pragma once

#include <functional>
#include <string>

namespace application {

/// Every screen is laid out at this size and scaled to the window.
inline constexpr float kWidth = 1600;
inline constexpr float kHeight = 900;

/// Starts with a real window and the real clock. Call it before anything else of the platform layer.
void start(int& argc, char** argv, const std::string& title);
/// Unless already started, starts with no display and on the virtual clock. Whatever needs Qt calls this first.
void ensure_started();
/// True unless `start` opened a real window.
bool is_headless();

/// Shows the window and handles events until `quit` or until the window is closed. Returns the exit code.
int run();
/// Ends `run`. With no display it is only noted.
void quit();
/// Whether `quit` was called since the scene was last reset.
bool quit_requested();

/// Handles events in real time until `done` holds (network replies need this in tests). False on time-out.
bool process_events_until(const std::function<bool()>& done, float timeout_seconds);

void set_title(const std::string& title);
void set_full_screen(bool on);
bool is_full_screen();
/// The size of the window when it is not full screen, in pixels.
void set_window_size(int width, int height);
/// The size of the window with no display, 1600 × 900 unless set. Only before the scene is first used.
void set_headless_size(int width, int height);

/// Called when Escape or a phone's back key goes down.
void on_back_key(std::function<void()> handler);
/// Called with the position on the stage when the pointer goes down, and whenever it moves while held.
void on_pointer_held(std::function<void(float x, float y)> handler);
bool is_pointer_held();

}  // namespace application
