"""One run of the program as the tests drive it: started under Wine, moved
with the pointer and the keyboard, read from outside."""

import time

from wine_session import start


class App:
    def __init__(self, session, lang=None, exe=None, first=False):
        self.session = session
        self.reader = session.reader
        self.screen = session.screen
        self.program, state = start(session.wine, self.reader, exe or session.exe, lang, first=first)
        if state is None:
            output = self.program.output().decode(errors='replace').strip()
            self.program.kill()
            raise RuntimeError('no window appeared' + (f'; Wine said: {output[-400:]}' if output else ''))
        # The last whole read: where the window and its controls are.
        self.layout = self.state = state

    def read(self, names=None):
        """Reads the window; with names, only those controls (quicker)."""
        self.state = self.reader.read(names)
        if names is None:
            self.layout = self.state
        return self.state

    def wait_for(self, condition, timeout=8, names=None):
        """Reads until condition(state) holds; the last state either way."""
        deadline = time.monotonic() + timeout
        while True:
            state = self.read(names)
            if condition(state) or time.monotonic() > deadline:
                return condition(state), state
            time.sleep(0.02)

    def origin(self):
        return self.layout.window['origin']

    def centre(self, name):
        x, y, width, height = self.layout.controls[name]['rect']
        ox, oy = self.origin()
        return ox + x + width // 2, oy + y + height // 2

    def plot_point(self, x, y):
        """The screen position of device pixel (x, y) of the plot."""
        px, py, _, _ = self.layout.controls['PaintBox1']['rect']
        ox, oy = self.origin()
        return ox + px + x, oy + py + y

    def settle(self):
        """Returns once the program has handled the input sent so far: input
        is handled in the order it came, so once the readout follows a
        pointer move over the plot, everything before that move is done.
        For checks that something did not happen. Two points, so that at
        least one move is a real one."""
        for x, shown in [(10, '( -2.422 | 2.422 )'), (30, '( -2.266 | 2.266 )')]:
            self.screen.move(*self.plot_point(x, x))
            done, _ = self.wait_for(lambda s: (s.text('LabelMauspos') or '').replace(',', '.').endswith(shown),
                                    names=['LabelMauspos'])
        if not done:
            raise RuntimeError(f'the program did not follow the pointer: {self.state.text("LabelMauspos")!r}')

    def click(self, name):
        """A click on a control. A second click on a field within the
        double-click time would be a double click, which selects a word
        instead of taking the focus: it waits that time out (a push button
        takes a double click as a click)."""
        where = self.centre(name)
        last_where, last_time = getattr(self, 'last_click', (None, 0))
        if where == last_where and self.layout.controls[name]['class'].lower() == 'edit':
            time.sleep(max(0, last_time + 0.6 - time.monotonic()))
        self.screen.click(*where)
        self.last_click = (where, time.monotonic())

    def type_into(self, name, text):
        """Clicks into the field, selects its text and types over it."""
        self.click(name)
        if not self.wait_for(lambda s: s.focus == name, timeout=5, names=())[0]:
            raise RuntimeError(f'a click on {name} left the focus in {self.state.focus}')
        self.screen.key('End', 'shift+Home')
        self.screen.type(text)
        self.wait_for(lambda s: s.text(name) == text, timeout=5, names=[name])

    def close_box(self):
        """Clicks the error box's OK once the box shows; the state once it is gone."""
        self.wait_for(lambda s: s.box is None or s.box['visible'], timeout=5, names=())
        button = self.state.box_button('OK')
        if button is None:
            return self.state
        x, y, width, height = button['screen']
        self.screen.click(x + width // 2, y + height // 2)
        return self.wait_for(lambda s: s.box is None, names=())[1]

    def quit(self):
        """Ends the program if it still runs: WM_CLOSE, killed if that fails."""
        if self.program.process.poll() is not None:
            return
        if self.read().box:
            self.reader.ask('box-close')
            self.wait_for(lambda s: s.box is None, timeout=5)
        self.reader.ask('close')
        if self.program.wait_exit(15) is None:
            self.program.kill()
