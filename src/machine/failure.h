#pragma once
// The two ways the game ends early: a failing file operation and a request to quit.
#include <exception>
#include <new>
#include <string>

#include "machine/console.h"

// A failure that ends the program with its message (the main program reports it).
struct FatalError {
    std::string message;
};

// The window was closed or a signal asked the game to stop: it ends as the quit button would.
struct QuitRequest {};

// Ends the program with the message: "Datei nicht gefunden: wuppi7.ico".
[[noreturn]] inline void fail(std::string message) { throw FatalError{std::move(message)}; }

// The message for a missing file, naming it (a file name is the system's UTF-8, a message code page 437).
inline std::string fileNotFound(const std::string& name) { return "Datei nicht gefunden: " + utf8ToCp437(name); }
// The message for a file that is there but cannot be read, naming it and, where known, why.
inline std::string readFailure(const std::string& name, const std::string& why = "") {
    return "Lesefehler: " + utf8ToCp437(name) + (why.empty() ? "" : " (" + why + ")");
}

// Inside a catch (...): the German message for the exception being handled, whatever it is, so
// that no failure ends in terminate and a core dump.
inline std::string messageOfCurrentException() {
    try {
        throw;
    } catch (const FatalError& e) {
        return e.message;
    } catch (const std::bad_alloc&) {
        return "Zu wenig Arbeitsspeicher";
    } catch (const std::exception& e) {
        // The library's text is UTF-8 (a file system error names its path), the message code page 437.
        return "Interner Fehler: " + utf8ToCp437(e.what());
    } catch (...) {
        return "Interner Fehler";
    }
}
