#pragma once
// BuildFamily: the processor and C library this program was built for, as "x86_64-glibc" or
// "wasm32-musl" (the browser build). Matches replay bit for bit only inside one family: the
// physics and the game use the C library's sin, cos, atan2 and the like, whose last bits differ
// between libraries (the processors' own + - * / and sqrt are IEEE-exact everywhere, and no
// build fuses multiply-adds). Replay files name it, so one from another family is told apart.

namespace Engine {

const char* BuildFamily();

}  // namespace Engine
