/* Preloaded into a game run: notes every connect, send to an address and name lookup the process
 * makes, one line each ("connect loopback 127.0.0.1 9", "sendto outside 192.0.2.1 53",
 * "resolve example.org"), in the file named by $FW_NET_RECORD. A connect or send to an address off
 * loopback is noted and refused (ENETUNREACH) without reaching the network, so a run under it
 * never leaves the machine whatever the game does. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static void Note(const char* line) {
    const char* path = getenv("FW_NET_RECORD");
    if (!path || !*path) return;
    const int saved = errno;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const ssize_t ignored = write(fd, line, strlen(line));
        (void)ignored;
        close(fd);
    }
    errno = saved;
}

/* Notes a call to an internet address; returns 1 when the address is off loopback. */
static int NoteAddress(const char* call, const struct sockaddr* addr, socklen_t len) {
    if (!addr) return 0;
    char text[INET6_ADDRSTRLEN] = "?";
    int port = 0, loopback = 0;
    if (addr->sa_family == AF_INET && len >= (socklen_t)sizeof(struct sockaddr_in)) {
        const struct sockaddr_in* a = (const struct sockaddr_in*)addr;
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
        loopback = (ntohl(a->sin_addr.s_addr) >> 24) == 127;
    } else if (addr->sa_family == AF_INET6 && len >= (socklen_t)sizeof(struct sockaddr_in6)) {
        const struct sockaddr_in6* a = (const struct sockaddr_in6*)addr;
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
        loopback = IN6_IS_ADDR_LOOPBACK(&a->sin6_addr) || (IN6_IS_ADDR_V4MAPPED(&a->sin6_addr) && a->sin6_addr.s6_addr[12] == 127);
    } else {
        return 0; /* local sockets, netlink and the like */
    }
    char line[160];
    snprintf(line, sizeof line, "%s %s %s %d\n", call, loopback ? "loopback" : "outside", text, port);
    Note(line);
    return !loopback;
}

static void* Real(const char* name) { return dlsym(RTLD_NEXT, name); }

int connect(int fd, const struct sockaddr* addr, socklen_t len) {
    static int (*real)(int, const struct sockaddr*, socklen_t);
    if (!real) real = (int (*)(int, const struct sockaddr*, socklen_t))Real("connect");
    if (NoteAddress("connect", addr, len)) {
        errno = ENETUNREACH;
        return -1;
    }
    return real(fd, addr, len);
}

ssize_t sendto(int fd, const void* buf, size_t n, int flags, const struct sockaddr* addr, socklen_t len) {
    static ssize_t (*real)(int, const void*, size_t, int, const struct sockaddr*, socklen_t);
    if (!real) real = (ssize_t(*)(int, const void*, size_t, int, const struct sockaddr*, socklen_t))Real("sendto");
    if (NoteAddress("sendto", addr, len)) {
        errno = ENETUNREACH;
        return -1;
    }
    return real(fd, buf, n, flags, addr, len);
}

ssize_t sendmsg(int fd, const struct msghdr* msg, int flags) {
    static ssize_t (*real)(int, const struct msghdr*, int);
    if (!real) real = (ssize_t(*)(int, const struct msghdr*, int))Real("sendmsg");
    if (msg && NoteAddress("sendmsg", (const struct sockaddr*)msg->msg_name, msg->msg_namelen)) {
        errno = ENETUNREACH;
        return -1;
    }
    return real(fd, msg, flags);
}

int sendmmsg(int fd, struct mmsghdr* msgs, unsigned int count, int flags) {
    static int (*real)(int, struct mmsghdr*, unsigned int, int);
    if (!real) real = (int (*)(int, struct mmsghdr*, unsigned int, int))Real("sendmmsg");
    for (unsigned int i = 0; i < count; ++i) {
        if (NoteAddress("sendmmsg", (const struct sockaddr*)msgs[i].msg_hdr.msg_name, msgs[i].msg_hdr.msg_namelen)) {
            errno = ENETUNREACH;
            return -1;
        }
    }
    return real(fd, msgs, count, flags);
}

/* The C library's own resolver sends from inside itself, past the calls above: a lookup is
 * noted here instead, whatever it asks for. */
int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** res) {
    static int (*real)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    if (!real) real = (int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**))Real("getaddrinfo");
    char line[300];
    snprintf(line, sizeof line, "resolve %.250s\n", node ? node : "(none)");
    Note(line);
    return real(node, service, hints, res);
}

struct hostent* gethostbyname(const char* name) {
    static struct hostent* (*real)(const char*);
    if (!real) real = (struct hostent * (*)(const char*)) Real("gethostbyname");
    char line[300];
    snprintf(line, sizeof line, "resolve %.250s\n", name ? name : "(none)");
    Note(line);
    return real(name);
}
