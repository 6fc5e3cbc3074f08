#pragma once
// Process-wide state of the game is registered where it is declared, with the
// value it starts with, so that a new match can put it all back:
//
//     static inline Ref<Roster> Instance;
//     FLAIL_RESET_ON_NEW_MATCH(Instance);
//
// The start value is taken as the program starts (the registration comes
// after the declaration, so it is initialised first); resetMatchState() walks
// the list, as tests do before each case. A value that cannot be copied (a
// unique_ptr) goes back to empty.
#include <functional>
#include <type_traits>

namespace flail {

class MatchReset {
public:
    // Registers the reset of each of `statics` (objects of static storage) to its value now.
    template <class... T>
    explicit MatchReset(T&... statics) {
        (add(statics), ...);
    }

    // Puts every registered value back to its start value.
    static void resetAll();

private:
    template <class T>
    static void add(T& value) {
        if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>)
            addReset([&value, start = value] { value = start; });
        else
            addReset([&value] { value = T{}; });
    }
    static void addReset(std::function<void()> reset);
};

}  // namespace flail

// In a class, after the declaration of its class-wide statics; in a .cpp, after
// the definition of a file's own state. The first name names the registration.
#define FLAIL_RESET_ON_NEW_MATCH(first, ...) \
    static inline const ::flail::MatchReset resetOnNewMatch_##first{first __VA_OPT__(, ) __VA_ARGS__}
