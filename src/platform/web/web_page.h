// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// The functions of web_library.js: the page's canvas, bell, clock and waits.
extern "C" {
// Takes the page's canvas for a 640 x 480 picture; 0 when the page has none. The page may
// read the picture's colour indices and its 16 palette colours (red, green, blue bytes) until
// the canvas is closed.
int augensumme_open_canvas(const unsigned char* indices, const unsigned char* palette_rgb);
// Shows 640 x 480 RGBA pixels.
void augensumme_present_canvas(const unsigned char* rgba);
// Blanks the canvas and lets it go.
void augensumme_close_canvas();
void augensumme_beep();
// The local time of day, in milliseconds since midnight.
double augensumme_local_ms();
// Gives the page to the browser for up to `ms`, or until augensumme_wake.
void augensumme_wait(double ms);
// Gives up the run's frames, never to resume them; the page then puts the stack pointer back
// to `stack_base` and calls augensumme_run_ended.
void augensumme_end_run(std::uintptr_t stack_base);
void augensumme_wake();
void augensumme_write_terminal(const char* utf8, std::size_t length);
void augensumme_write_error_log(const char* utf8, std::size_t length);
// The screen the program turns to: 0 the title (its tally emptied), 2 the end prompt, or 1
// the board of `mode` (1-3), whose first `run_length` throws come without a key wait.
void augensumme_show_screen(int screen, int mode, int run_length);
// A throw has been shown on the board; `number` is its true count since the title (a double:
// exact far past any session's length); `source` where its dice came from: 0 the program's own
// (its clock, "Uhr"), 1 a sound generator ("Zufallsgenerator").
void augensumme_throw_shown(double number, int die1, int die2, int sum, int source);
// One die 1 to 6 from the browser's generator, the six equally likely: the page's
// Module.page.soundDie() where the page offers one, else crypto.getRandomValues by rejection.
int augensumme_sound_die();
// Shows whether the program runs, or has ended with a button to start it again.
void augensumme_show_state(int running);
}
