/*
 * Runs the server's command line. `runServerCli` takes the options before the command, then either
 * hands over to `serve` or opens the store and passes the words to the admin commands. `serve`
 * reads its flags, blocks the stop signals, opens the store, binds the server and blocks in `run`
 * until a signal or the end of serving, then takes everything down in reverse. Messages go to
 * `err`; `out` carries results and the request log.
 */
#include "tools/server/server_cli.h"

#include <charconv>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <thread>

#include "rotwatch_settings.h"

#include "tools/server/admin_commands.h"
#include "tools/server/open_store.h"
#include "tools/server/rotwatch_server.h"

namespace rwserver {

namespace {

constexpr char kDefaultDb[] = "rotwatch-server.db";

// The whole text must be a number in range: "8x" stops early, " 8" does not start, and a value too
// big for int sets `ec`. `out` is left alone on failure.
bool parseInt(const std::string& text, int& out, int min, int max)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        return false;
    }
    out = value;
    return true;
}

// "HOST:PORT", with an IPv6 host in brackets.
bool parseListen(const std::string& text, std::string& host, int& port)
{
    // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:8087"
    // gives host "::1" and port 8087.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || !parseInt(text.substr(colon + 1), port, 0, 65535)) {
        return false;
    }
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return !host.empty();
}

// Two lines: the request key, then the reply key, 16 characters each.
bool readKeys(const std::string& path, EventKeys& keys)
{
    std::ifstream in(path);
    std::string request;
    std::string reply;
    if (!in || !std::getline(in, request) || !std::getline(in, reply)) {
        return false;
    }
    keys = {request, reply};
    // `getline` drops the newline but keeps a carriage return, so a file with CRLF line ends has
    // 17 characters a line and is refused.
    return request.size() == 16 && reply.size() == 16;
}

int serve(const std::vector<std::string>& words, const std::string& db, std::ostream& out,
          std::ostream& err)
{
    ServerSettings settings;
    settings.keys = {rotwatch::settings::kEventRequestKey, rotwatch::settings::kEventReplyKey};
    settings.log = &out;
    std::string portFile;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& flag = words[i];
        // Handled ahead of the value check because it is the one flag without a value.
        if (flag == "--quiet") {
            settings.log = nullptr;
            continue;
        }
        if (i + 1 >= words.size()) {
            err << "rotwatch-server: " << flag << " needs a value\n";
            return kExitUsage;
        }
        const std::string& value = words[++i];
        bool good = true;
        if (flag == "--listen") {
            good = parseListen(value, settings.host, settings.port);
        } else if (flag == "--cert") {
            settings.certFile = value;
        } else if (flag == "--key") {
            settings.keyFile = value;
        } else if (flag == "--keys") {
            good = readKeys(value, settings.keys);
        } else if (flag == "--threads") {
            good = parseInt(value, settings.threads, 1, 256);
        } else if (flag == "--rate") {
            good = parseInt(value, settings.attemptsPerMinute, 0, 1000000);
        } else if (flag == "--port-file") {
            portFile = value;
        } else {
            err << "rotwatch-server: unknown option " << flag << '\n';
            return kExitUsage;
        }
        if (!good) {
            err << "rotwatch-server: " << flag << ": bad value\n";
            return kExitUsage;
        }
    }

    // Signals are taken by one thread of our own; the pool threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Has to precede the creation of threads: one started earlier would leave the signals
    // unblocked, and their default action would kill the process. A signal that arrives during the
    // setup stays pending until `sigwait` takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    std::unique_ptr<Store> store = openStore(db, settings.threads, error);
    if (!store) {
        err << "rotwatch-server: " << error << '\n';
        return kExitFailed;
    }
    std::unique_ptr<RotwatchServer> server = RotwatchServer::create(settings, *store, error);
    if (!server) {
        err << "rotwatch-server: " << error << '\n';
        return kExitFailed;
    }
    // The port is bound by now, so with port 0 this is the number actually picked.
    if (!portFile.empty()) {
        // Written whole under another name first: a reader never sees half a number.
        const std::string temporary = portFile + ".tmp";
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the rename.
        std::ofstream(temporary) << server->getPort() << '\n';
        std::rename(temporary.c_str(), portFile.c_str());
    }
    err << "rotwatch-server: listening on " << (server->isTls() ? "https://" : "http://")
        << settings.host << ':' << server->getPort() << std::endl;

    // Captures by reference, so the signal set and the server must outlive this thread; the join
    // below comes before the server is destroyed.
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server->stop();
    });
    server->run();
    // Whatever ended the serving, the waiter must end too.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The signal is blocked in the waiter too, so it either wakes `sigwait` or, if the waiter is
    // already past it, just stays pending. The join returns in both cases.
    waiter.join();
    // The server holds a reference to the store and has to go first.
    server.reset();
    store.reset();
    err << "rotwatch-server: stopped" << std::endl;
    return kExitOk;
}

}  // namespace

// Defaults and flag names are written out by hand here; a change in `ServerSettings`, `kDefaultDb`
// or the parsing in `serve` needs the same change in this text.
std::string serverUsage()
{
    return R"(usage: rotwatch-server [--db FILE|postgresql://...] COMMAND

  serve [--listen HOST:PORT] [--cert FILE --key FILE] [--keys FILE]
        [--threads N] [--rate N] [--port-file FILE] [--quiet]
      Serve the event codes and the saved games (default 127.0.0.1:8087).
      Plain HTTP only on a loopback address; elsewhere give a certificate
      and key (PEM). --keys names a file with the event request key and the
      reply key on two lines (default: the build's). --rate is the number of
      code, account and link attempts per minute and address (default 10,
      0 = no limit). --port-file receives the port (useful with port 0).
  codes add --grant add_zcoin:N|set_zcoin:N --uses N [--expires DATE] CODE
  codes list
  codes delete CODE
  redemptions [CODE]
  supporters list
  supporters set FILE      one name a line
      DATE is YYYY-MM-DD (midnight UTC) or YYYY-MM-DDTHH:MM:SSZ.

The database defaults to ./rotwatch-server.db (SQLite, made on first use).
Exit codes: 0 done, 1 failed, 2 bad arguments.
)";
}

int runServerCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string db = kDefaultDb;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Options count only before the first word: "--db x.db codes list" sets the database and
        // leaves "codes list", while a later --db is passed on with the command's words.
        if (words.empty() && args[i] == "--db" && i + 1 < args.size()) {
            db = args[++i];
        } else if (words.empty() && (args[i] == "--help" || args[i] == "-h")) {
            out << serverUsage();
            return kExitOk;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) {
        err << serverUsage();
        return kExitUsage;
    }
    if (words[0] == "serve") {
        return serve(words, db, out, err);
    }
    // Checked before the store is opened, so a mistyped command does not create a database.
    if (!isAdminCommand(words)) {
        err << "rotwatch-server: unknown command " << words[0] << '\n';
        return kExitUsage;
    }
    std::string error;
    std::unique_ptr<Store> store = openStore(db, 1, error);
    if (!store) {
        err << "rotwatch-server: " << error << '\n';
        return kExitFailed;
    }
    return runAdminCommand(words, *store, out, err);
}

}  // namespace rwserver
