/*
 * Serves each accepted connection with non-blocking I/O, where every wait is bounded by a deadline
 * and cut short by a shared wake descriptor. BoundedStream adapts the socket, plain or through
 * OpenSSL, to cpp-httplib's Stream. Its reads, writes and TLS handshake retry after polling both
 * the socket and the wake eventfd until the current deadline. serveConnection sets a request
 * deadline, then an idle one between kept-alive requests, and loops over the Process callback.
 * prepareRequest stores a multipart upload's Content-Type in a thread-local that
 * requestContentType later reads, so both must run on the request's thread.
 */
#include "server/boundedserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

using Clock = std::chrono::steady_clock;

// One per worker thread, holding only the current request's hidden type. prepareRequest clears it
// first, so an earlier upload's type never shows through on a later plain request.
thread_local std::string t_hiddenType;

// A non-blocking socket, plain or TLS, whose every wait ends at one
// deadline or when the wake descriptor fires.
class BoundedStream : public httplib::Stream
{
public:
    BoundedStream(int fd, int wakeFd)
        : m_fd(fd)
        , m_wakeFd(wakeFd)
    {
    }

    void setDeadline(Clock::time_point deadline) { m_deadline = deadline; }
    bool expired() const { return Clock::now() >= m_deadline; }

    // On a non-blocking socket SSL_accept returns unfinished whenever it needs more bytes or
    // buffer space. Each pass waits for what it asked for and retries, so the handshake fails only
    // at the deadline, on wake or on a real error.
    bool handshake(SSL *ssl)
    {
        m_ssl = ssl;
        SSL_set_fd(m_ssl, m_fd);
        while (true) {
            const int result = SSL_accept(m_ssl);
            if (result == 1)
                return true;
            if (!waitAfter(result))
                return false;
        }
    }

    // Bytes OpenSSL has already decrypted and buffered do not show on the socket, so poll alone
    // would report nothing to read.
    bool is_readable() const override { return (m_ssl && SSL_pending(m_ssl) > 0) || wait(POLLIN); }
    bool is_writable() const override { return wait(POLLOUT); }

    ssize_t read(char *ptr, size_t size) override
    {
        // SSL_read and SSL_write take an int length, so a larger request is cut to INT_MAX and the
        // caller sees a short count.
        const int length = int(std::min<size_t>(size, INT_MAX));
        while (true) {
            if (m_ssl) {
                const int n = SSL_read(m_ssl, ptr, length);
                if (n > 0)
                    return n;
                // A clean TLS close from the peer is end of stream, returned as 0 just as recv
                // returns 0.
                if (SSL_get_error(m_ssl, n) == SSL_ERROR_ZERO_RETURN)
                    return 0;
                if (!waitAfter(n))
                    return -1;
            } else {
                const ssize_t n = recv(m_fd, ptr, size_t(length), 0);
                if (n >= 0)
                    return n;
                // EINTR retries at once and EAGAIN waits for input within the deadline; any other
                // error, a timeout or a wake gives -1.
                if (errno != EINTR && (!wouldBlock() || !wait(POLLIN)))
                    return -1;
            }
        }
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        const int length = int(std::min<size_t>(size, INT_MAX));
        while (true) {
            if (m_ssl) {
                const int n = SSL_write(m_ssl, ptr, length);
                if (n > 0)
                    return n;
                if (!waitAfter(n))
                    return -1;
            } else {
                // MSG_NOSIGNAL turns writing to a closed peer into an EPIPE error, returned as -1,
                // rather than a SIGPIPE that would end the process.
                const ssize_t n = send(m_fd, ptr, size_t(length), MSG_NOSIGNAL);
                if (n >= 0)
                    return n;
                if (errno != EINTR && (!wouldBlock() || !wait(POLLOUT)))
                    return -1;
            }
        }
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override { address(getpeername, ip, port); }
    void get_local_ip_and_port(std::string &ip, int &port) const override { address(getsockname, ip, port); }
    socket_t socket() const override { return m_fd; }

private:
    static bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

    // After a TLS call that did not complete: waits for what it wants.
    bool waitAfter(int result) const
    {
        switch (SSL_get_error(m_ssl, result)) {
        case SSL_ERROR_WANT_READ:
            return wait(POLLIN);
        case SSL_ERROR_WANT_WRITE:
            return wait(POLLOUT);
        default:
            return false;
        }
    }

    bool wait(short events) const
    {
        while (true) {
            // Recomputed on every pass, so a poll interrupted by a signal does not restart the
            // full wait. Truncation to milliseconds means 0.9 ms left already counts as expired.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd fds[2] = {{m_fd, events, 0}, {m_wakeFd, POLLIN, 0}};
            const int ready = poll(fds, 2, int(std::min<long long>(left.count(), INT_MAX)));
            if (ready < 0 && errno == EINTR)
                continue;
            // True only if the wake descriptor stayed quiet and the socket showed the wanted
            // event, a hangup or an error; the last two let the next read or write meet the end or
            // failure itself. A timeout gives ready 0 and false.
            return ready > 0 && fds[1].revents == 0 && (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
        }
    }

    template <class Query>
    void address(Query query, std::string &ip, int &port) const
    {
        sockaddr_storage storage{};
        socklen_t length = sizeof(storage);
        // Cleared first, so a failed query or an address family other than IPv4 and IPv6 leaves an
        // empty address and port 0.
        ip.clear();
        port = 0;
        if (query(m_fd, reinterpret_cast<sockaddr *>(&storage), &length) != 0)
            return;
        char text[INET6_ADDRSTRLEN] = {};
        if (storage.ss_family == AF_INET) {
            const auto *in = reinterpret_cast<const sockaddr_in *>(&storage);
            inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text));
            port = ntohs(in->sin_port);
        } else if (storage.ss_family == AF_INET6) {
            const auto *in = reinterpret_cast<const sockaddr_in6 *>(&storage);
            inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof(text));
            port = ntohs(in->sin6_port);
        }
        ip = text;
    }

    int m_fd;
    int m_wakeFd;
    SSL *m_ssl = nullptr;
    // Starts at construction time, so every wait fails until setDeadline is called.
    Clock::time_point m_deadline = Clock::now();
};

} // namespace

namespace boundedserver {

void serveConnection(int fd, const ConnectionBounds &bounds, int wakeFd, SSL_CTX *tls, const Process &process)
{
    // Non-blocking, so recv, send and OpenSSL calls return instead of stalling, and all waiting
    // happens in poll under the deadline.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    BoundedStream stream(fd, wakeFd);
    stream.setDeadline(Clock::now() + bounds.request);
    SSL *ssl = tls ? SSL_new(tls) : nullptr;
    // A failed SSL_new or handshake leaves open false, and the loop never runs.
    bool open = !tls || (ssl && stream.handshake(ssl));
    // With requestsPerConnection at 20, the pass with served 19 is the twentieth request and is
    // flagged to process as the last one.
    for (int served = 0; open && served < bounds.requestsPerConnection; ++served) {
        // Between requests only the idle deadline applies while waiting for the next request's
        // first byte; once it arrives, the full request bound starts afresh.
        if (served > 0) {
            stream.setDeadline(Clock::now() + bounds.idle);
            if (!stream.is_readable())
                break;
            stream.setDeadline(Clock::now() + bounds.request);
        }
        bool closed = false;
        bool wellFormed = false;
        // Whatever a malformed or cut-off request left unread would be read
        // as the next request: the connection ends with its one answer.
        open = process(stream, served + 1 == bounds.requestsPerConnection, closed, wellFormed) && !closed
            && wellFormed && !stream.expired();
    }
    // SSL_shutdown is called once without waiting on its result; the socket is then shut down in
    // both directions and closed on every path.
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    shutdown(fd, SHUT_RDWR);
    close(fd);
}

void prepareRequest(httplib::Request &request)
{
    t_hiddenType.clear();
    if (!request.is_multipart_form_data())
        return;
    // Keeps the real type, boundary included, for requestContentType; cpp-httplib then sees
    // octet-stream and leaves the body unparsed.
    t_hiddenType = request.get_header_value("Content-Type");
    request.headers.erase("Content-Type");
    request.headers.emplace("Content-Type", "application/octet-stream");
}

int createWakeFd()
{
    // Non-blocking, so wake never stalls on a full counter, and close-on-exec keeps it out of
    // child processes. Returns -1 when eventfd fails, and closeWakeFd accepts that value.
    return eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

void wake(int wakeFd)
{
    // Nothing reads the counter back, so once written it stays non-zero and the descriptor stays
    // readable, which ends every current and later wait.
    const uint64_t one = 1;
    // A full counter has woken every connection already.
    const ssize_t written = ::write(wakeFd, &one, sizeof(one));
    static_cast<void>(written);
}

void closeWakeFd(int wakeFd)
{
    if (wakeFd >= 0)
        close(wakeFd);
}

} // namespace boundedserver

std::string requestContentType(const httplib::Request &request)
{
    // Empty means prepareRequest hid nothing for this thread's request, so the header as received
    // is used.
    return t_hiddenType.empty() ? request.get_header_value("Content-Type") : t_hiddenType;
}
