"""A speech server for Orca that speaks nowhere.

Orca logs every utterance it sends ("SPEECH OUTPUT: ...") before it reaches
a server, so the checks read what it says from its debug log. A real speech
server without a sound device blocks Orca after its first utterances; this
one takes everything and returns at once.
"""

from orca import debug, speechserver


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "Silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    # Orca 48 (Debian 13) asks for the server and its info by these names;
    # without them it takes no server, and its log, never flushed then, is
    # read only once it has ended.
    get_speech_server = getSpeechServer

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._server = None

    def __init__(self):
        super().__init__()
        # The log is read while Orca runs and after it was stopped: each
        # line goes out whole, at once.
        if debug.debugFile is not None:
            debug.debugFile.reconfigure(line_buffering=True)

    def getInfo(self):
        return ["Silent", "silent"]

    get_info = getInfo

    def getVoiceFamilies(self):
        return []
