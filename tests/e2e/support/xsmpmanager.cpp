// A small X session manager for the tests, on libSM's manager side. It listens on a private
// socket, says where ("listening <SESSION_MANAGER value>"), and takes its orders on standard
// input, one a line, for the one client that registers:
//   checkpoint   a session save, of data and state, while the session goes on
//   shutdown     the same save before a logout, the client allowed to ask the user
//   cancel       the logout was cancelled
//   die          the session ends
// It reports on standard output: "registered", "interact-request", "save-done <0|1>",
// "restart-hint <SmRestartStyleHint>" when the client sets it, "closed". Nothing else of a real
// session manager is here: no restarting, no saved session.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
volatile std::sig_atomic_t ended = 0;
SmsConn client = nullptr;
std::vector<IceConn> connections;

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

Status registerClient(SmsConn conn, SmPointer, char* previousId)
{
    // Both strings stay with the connection, which frees them.
    (void)previousId;
    SmsRegisterClientReply(conn, SmsGenerateClientID(conn));
    client = conn;
    say("registered");
    return 1;
}

void interactRequest(SmsConn conn, SmPointer, int)
{
    say("interact-request");
    SmsInteract(conn);
}

void interactDone(SmsConn, SmPointer, Bool) {}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void phase2Request(SmsConn conn, SmPointer)
{
    SmsSaveYourselfPhase2(conn);
}

void saveYourselfDone(SmsConn, SmPointer, Bool success)
{
    say(std::string("save-done ") + (success ? "1" : "0"));
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    if (conn == client)
        client = nullptr;
    say("closed");
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i) {
        const SmProp* property = properties[i];
        // A CARD8, which some clients send in a wider value: its first byte either way.
        if (std::strcmp(property->name, SmRestartStyleHint) == 0 && property->num_vals == 1 &&
            property->vals[0].length >= 1)
            say("restart-hint " +
                std::to_string(int(static_cast<const unsigned char*>(property->vals[0].value)[0])));
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer)
{
    SmsReturnProperties(conn, 0, nullptr);
}

Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    std::memset(callbacks, 0, sizeof(*callbacks));
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = phase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    return 1;
}

// Anyone who can reach the private socket is the test's own program.
Bool anyHost(char*)
{
    return True;
}

extern "C" void onTerminate(int)
{
    ended = 1;
}

void watchConnection(IceConn conn, IcePointer, Bool opening, IcePointer*)
{
    if (opening) {
        connections.push_back(conn);
        return;
    }
    for (auto it = connections.begin(); it != connections.end(); ++it) {
        if (*it == conn) {
            connections.erase(it);
            return;
        }
    }
}

void obey(const std::string& order)
{
    if (!client) {
        say("no-client");
        return;
    }
    if (order == "checkpoint")
        SmsSaveYourself(client, SmSaveBoth, False, SmInteractStyleNone, False);
    else if (order == "shutdown")
        SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
    else if (order == "cancel")
        SmsShutdownCancelled(client);
    else if (order == "die")
        SmsDie(client);
    else if (order == "complete")
        SmsSaveComplete(client);
    IceFlush(SmsGetIceConnection(client));
}
} // namespace

int main()
{
    char error[256] = {};
    if (!SmsInitialize("omenday-tests", "1", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    // Only the local sockets are offered and served: the test's program runs on this machine.
    std::vector<IceListenObj> local;
    std::string ids;
    for (int i = 0; i < listenCount; ++i) {
        char* id = IceGetListenConnectionString(listeners[i]);
        if (std::strncmp(id, "local/", 6) == 0 || std::strncmp(id, "unix/", 5) == 0) {
            IceSetHostBasedAuthProc(listeners[i], anyHost);
            local.push_back(listeners[i]);
            ids += (ids.empty() ? "" : ",") + std::string(id);
        }
        std::free(id);
    }
    IceAddConnectionWatch(watchConnection, nullptr);
    say("listening " + ids);

    // Ended by the test: its sockets are taken away with it.
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigaction(SIGTERM, &action, nullptr);

    std::string input;
    while (!ended) {
        const std::vector<IceConn> polled = connections;
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (IceListenObj listener : local)
            fds.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
        for (IceConn conn : polled)
            fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents) {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0)
                break; // the test has gone
            input.append(buffer, std::size_t(got));
            for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
                obey(input.substr(0, end));
                input.erase(0, end + 1);
            }
        }
        for (std::size_t i = 0; i < local.size(); ++i) {
            if (!fds[1 + i].revents)
                continue;
            IceAcceptStatus status;
            IceConn conn = IceAcceptConnection(local[i], &status);
            if (!conn)
                continue;
            // The connection is set up by messages of its own before it counts as accepted.
            while (IceConnectionStatus(conn) == IceConnectPending)
                IceProcessMessages(conn, nullptr, nullptr);
        }
        const std::size_t first = 1 + local.size();
        for (std::size_t i = first; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            IceConn conn = polled[i - first];
            if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(conn, False);
                IceCloseConnection(conn);
            }
        }
    }
    IceFreeListenObjs(listenCount, listeners);
    return 0;
}
