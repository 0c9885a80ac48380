// A hand on KWin's mouse and keyboard in a Wayland session, where input sent to Xwayland reaches
// neither the window manager nor the panel: KWin's own protocol for input from outside.
//   omenday_fakeinput click X Y BUTTON COUNT   (BUTTON as X numbers it: 1 left, 3 right)
//   omenday_fakeinput keys CODE...             (evdev codes, pressed in order, let go in reverse)
#include "fake-input-client.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr std::uint32_t Pressed = 1;
constexpr std::uint32_t Released = 0;
constexpr std::uint32_t LeftButton = 0x110; // BTN_LEFT
constexpr std::uint32_t RightButton = 0x111;

org_kde_kwin_fake_input* fakeInput = nullptr;

void announced(void*, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener listener{announced, withdrawn};

// Every step reaches the compositor before the next, at a person's pace.
void step(wl_display* display)
{
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool click = arguments.size() == 5 && arguments[0] == "click";
    if (!click && !(arguments.size() >= 2 && arguments[0] == "keys")) {
        std::fprintf(stderr, "usage: %s click X Y BUTTON COUNT | keys CODE...\n", argv[0]);
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "the compositor offers no fake input of version 4\n");
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "Zell Omenday tests", "a person's input");

    if (click) {
        // Moved onto the place, as a hand does: what is under a pointer that stays put may not
        // know that the pointer is there.
        const int x = std::atoi(arguments[1].c_str());
        const int y = std::atoi(arguments[2].c_str());
        for (int away : {8, 0}) {
            org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_int(x - away),
                                                            wl_fixed_from_int(y - away));
            step(display);
        }
        const std::uint32_t button = arguments[3] == "3" ? RightButton : LeftButton;
        for (int count = std::atoi(arguments[4].c_str()); count > 0; --count) {
            org_kde_kwin_fake_input_button(fakeInput, button, Pressed);
            step(display);
            org_kde_kwin_fake_input_button(fakeInput, button, Released);
            step(display);
        }
    } else {
        for (auto key = arguments.cbegin() + 1; key != arguments.cend(); ++key) {
            org_kde_kwin_fake_input_keyboard_key(fakeInput, std::uint32_t(std::atoi(key->c_str())),
                                                 Pressed);
            step(display);
        }
        for (auto key = arguments.crbegin(); key != arguments.crend() - 1; ++key) {
            org_kde_kwin_fake_input_keyboard_key(fakeInput, std::uint32_t(std::atoi(key->c_str())),
                                                 Released);
            step(display);
        }
    }
    const bool delivered = wl_display_roundtrip(display) >= 0;
    org_kde_kwin_fake_input_destroy(fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return delivered ? 0 : 1;
}
