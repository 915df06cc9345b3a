// The match-making service: an HTTP server over the match table. Every request is a form POST to
// /match/create, /match/list, /match/join or /match/destroy; the answer is JSON, an error as
// {"error": text} with status 400 or 404.
//
//   gostop_matchmaker [--host 127.0.0.1] [--port 7780]     (port 0: a free one)
//
// It prints "listening on <host>:<port>" once it accepts requests and serves until it is ended.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/matchmaker/MatchTable.h"

namespace {

using nlohmann::json;

// A missing field, text that does not start with a number and a value too big for an int all give
// the fallback. std::stoi stops at the first non-digit, so "12abc" reads as 12.
int IntField(const httplib::Request& request, const char* name, int fallback = 0) {
    if (!request.has_param(name)) return fallback;
    try {
        return std::stoi(request.get_param_value(name));
    } catch (...) {
        return fallback;
    }
}

// A missing field reads as an empty string, on which std::stoull throws, so it ends as 0 just like
// bad text. The table numbers matches from 1 and Create returns 0 for failure, so 0 stands for no
// match.
std::uint64_t IdField(const httplib::Request& request) {
    try {
        return std::stoull(request.get_param_value("networkId"));
    } catch (...) {
        return 0;
    }
}

void Answer(httplib::Response& response, const json& body, int status = 200) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, const std::string& error, int status = 400) {
    Answer(response, json{{"error", error}}, status);
}

json MatchAddress(const matchmaker::Match& match) {
    return json{{"networkId", match.networkId}, {"address", match.address}, {"port", match.port}};
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 7780;
    // Options come in name and value pairs, hence the step of two; the bound keeps argv[i + 1]
    // inside the arguments.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--host")
            host = argv[i + 1];
        else if (option == "--port")
            port = std::atoi(argv[i + 1]);
        else {
            std::cerr << "gostop_matchmaker: unknown option '" << option << "'\n";
            return 2;
        }
    }

    // The handlers capture the table and the mutex by reference, and httplib runs them on several
    // threads. The table has no lock of its own, so each handler must take the mutex before it
    // touches the table.
    matchmaker::MatchTable table;
    std::mutex mutex;
    httplib::Server server;
    server.set_payload_max_length(64 * 1024);

    server.Post("/match/create", [&](const httplib::Request& request, httplib::Response& response) {
        matchmaker::Match match;
        match.name = request.get_param_value("name");
        match.maxSize = IntField(request, "size");
        match.advertise = IntField(request, "advertise", 1) != 0;
        match.password = request.get_param_value("password");
        match.domain = IntField(request, "domain");
        // The address is the one the request came from, not a form field, while the listening port
        // has to be sent, as the connection's own source port is a different one.
        match.address = request.remote_addr;
        match.port = IntField(request, "port");
        std::lock_guard lock(mutex);
        std::string error;
        // Create takes its match by value, so the new id must be stored here for MatchAddress to
        // send it.
        match.networkId = table.Create(match, error);
        if (match.networkId == 0) return Refuse(response, error);
        Answer(response, MatchAddress(match));
    });
    server.Post("/match/list", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        std::string error;
        auto matches = table.List(
            IntField(request, "page"), IntField(request, "pageSize", 10), request.get_param_value("filter"),
            IntField(request, "filterOutPrivate", 1) != 0, IntField(request, "domain"), error);
        // An empty page is a valid answer, so failure is told by the error text and not by the
        // empty list.
        if (!error.empty()) return Refuse(response, error);
        json list = json::array();
        // A listing shows only whether a password is set and leaves out the address and port,
        // which a client gets by joining.
        for (const auto& m : matches)
            list.push_back({{"networkId", m.networkId},
                            {"name", m.name},
                            {"currentSize", m.currentSize},
                            {"maxSize", m.maxSize},
                            {"isPrivate", m.isPrivate()}});
        Answer(response, json{{"matches", list}});
    });
    server.Post("/match/join", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        std::string error;
        matchmaker::Match joined;
        if (!table.Join(IdField(request), request.get_param_value("password"), IntField(request, "domain"),
                        joined, error))
            return Refuse(response, error, 404);
        Answer(response, MatchAddress(joined));
    });
    server.Post("/match/destroy", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        std::string error;
        if (!table.Destroy(IdField(request), IntField(request, "domain"), error))
            return Refuse(response, error, 404);
        Answer(response, json::object());
    });

    // Binding apart from listening makes the real port known before it is printed: with port 0 the
    // system picks one, say 50123, and bound becomes 50123; with 7780 it is 7780, or -1 if the
    // bind fails.
    const int bound =
        port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        std::cerr << "gostop_matchmaker: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    // std::endl flushes, so a program reading this output through a pipe gets the port at once,
    // before the next call blocks.
    std::cout << "listening on " << host << ":" << bound << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
