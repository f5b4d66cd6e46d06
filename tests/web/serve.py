#!/usr/bin/python3
"""Serves a folder on 127.0.0.1 as python3 -m http.server does (Last-Modified
from each file's time, no Cache-Control), on a port the system picks as this
server binds it: a port picked free and bound later may be taken in between
by anything else on the machine, another test run's server or browser among
them, which would then answer in this one's place. Prints the port once it
accepts connections.

The port stays this server's while it is offline: SIGUSR1 takes it offline
(a connection is refused, as by a host that is down), SIGUSR2 brings it
back on the same port. Offline, a socket bound to the port and not
listening holds it; SO_REUSEPORT lets the two sockets overlap as they
change places, and no program of another kind sets it.
Usage: serve.py FOLDER"""
import functools
import http.server
import signal
import socket
import sys
import threading


def bound(port):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
    s.bind(('127.0.0.1', port))
    return s


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def server_bind(self):
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
        super().server_bind()


def main(folder):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    http.server.SimpleHTTPRequestHandler.protocol_version = 'HTTP/1.0'
    http.server.SimpleHTTPRequestHandler.log_message = lambda *args: None
    server = Server(('127.0.0.1', 0), handler)
    port = server.server_address[1]
    signals = {signal.SIGUSR1, signal.SIGUSR2, signal.SIGTERM, signal.SIGINT}
    signal.pthread_sigmask(signal.SIG_BLOCK, signals)

    def serve():
        thread = threading.Thread(target=server.serve_forever, args=(0.05,), daemon=True)
        thread.start()
        return thread

    serving, holder = serve(), None
    print(port, flush=True)
    while True:
        received = signal.sigwait(signals)
        if received == signal.SIGUSR1 and holder is None:
            holder = bound(port)
            server.shutdown()
            serving.join()
            server.socket.close()
        elif received == signal.SIGUSR2 and holder is not None:
            server.socket = bound(port)
            server.socket.listen(server.request_queue_size)
            holder.close()
            holder = None
            serving = serve()
        elif received in (signal.SIGTERM, signal.SIGINT):
            return


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
