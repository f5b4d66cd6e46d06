// A headless browser on WPE WebKit for the browser checks at a phone's size.
// WPEWebDriver starts it with --automation (or give it an address to open).
// The environment sets what the page sees; the input FIFO gives it what a
// touch screen and a phone being turned would give:
//   VELKORA_WPE_SIZE=390x664  VELKORA_WPE_SCALE=3  VELKORA_WPE_LANGUAGE=de-DE
//   VELKORA_WPE_INPUT=PATH  lines "down|move|up ID X Y" (CSS px), "size W H"
// It renders into shared memory and throws the frames away: screenshots come
// through WebDriver, which asks the web process for them.
#include <wpe/webkit.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { touch_points = 10 };

static struct {
    WebKitWebContext *context;
#ifdef WEBKIT_TYPE_NETWORK_SESSION
    // The 2.0 API (Debian 13) keeps a view's data in its network session.
    WebKitNetworkSession *session;
#endif
    struct wpe_view_backend_exportable_fdo *exportable;
    struct wpe_view_backend *backend;
    unsigned width, height;
    float scale;
    gboolean frame_pending;
    struct wpe_input_touch_event_raw points[touch_points];
    GMainLoop *loop;
} app = { .width = 390, .height = 664, .scale = 1 };

// One frame at a time at 60 Hz, as a screen would take them.
static gboolean complete_frame(gpointer unused)
{
    app.frame_pending = FALSE;
    wpe_view_backend_exportable_fdo_dispatch_frame_complete(app.exportable);
    return G_SOURCE_REMOVE;
}

static void export_shm_buffer(void *unused, struct wpe_fdo_shm_exported_buffer *buffer)
{
    wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(app.exportable, buffer);
    if (!app.frame_pending) app.frame_pending = g_timeout_add(16, complete_frame, NULL) != 0;
}

// WebKit takes touch points in device pixels (it divides by the ratio), all
// points down at once in each event, as a touch screen's compositor gives them.
static void touch(enum wpe_input_touch_event_type type, int id, double x, double y)
{
    if (id < 0 || id >= touch_points || !app.backend) return;
    uint32_t time = g_get_monotonic_time() / 1000;
    app.points[id] = (struct wpe_input_touch_event_raw) { type, time, id, lround(x * app.scale), lround(y * app.scale) };
    struct wpe_input_touch_event event = { app.points, touch_points, type, id, time, 0 };
    wpe_view_backend_dispatch_touch_event(app.backend, &event);
    if (type == wpe_input_touch_event_type_up) app.points[id].type = wpe_input_touch_event_type_null;
}

// A command a line, its numbers with a point whatever the locale.
static gboolean read_input(GIOChannel *channel, GIOCondition condition, gpointer unused)
{
    static const char *const kinds[] = { "", "down", "move", "up" }; // wpe_input_touch_event_type's order
    char *line = NULL;
    while (g_io_channel_read_line(channel, &line, NULL, NULL, NULL) == G_IO_STATUS_NORMAL) {
        char **word = g_strsplit(g_strstrip(line), " ", 0);
        guint words = g_strv_length(word), kind = 1;
        while (kind < G_N_ELEMENTS(kinds) && g_strcmp0(word[0], kinds[kind])) kind++;
        if (words == 3 && !strcmp(word[0], "size") && app.backend) {
            app.width = atoi(word[1]), app.height = atoi(word[2]);
            wpe_view_backend_dispatch_set_size(app.backend, app.width, app.height);
        } else if (words == 4 && kind < G_N_ELEMENTS(kinds)) {
            touch(kind, atoi(word[1]), g_ascii_strtod(word[2], NULL), g_ascii_strtod(word[3], NULL));
        } else {
            g_warning("input not understood: %s", line);
        }
        g_strfreev(word);
        g_free(line);
    }
    return G_SOURCE_CONTINUE;
}

// Said where the checks look for it (tests/web/webkit.cjs), as MiniBrowser
// says "WebProcess CRASHED"; then the browser ends, as the driver would
// otherwise wait for ever on the page's next script.
static void web_process_terminated(WebKitWebView *view, WebKitWebProcessTerminationReason reason, gpointer unused)
{
    fprintf(stderr, "velkora-wpe: web process terminated (%s)\n",
            reason == WEBKIT_WEB_PROCESS_CRASHED ? "crashed" : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
            ? "exceeded its memory limit" : "terminated by the browser");
    g_main_loop_quit(app.loop);
}

static WebKitWebView *create_view(WebKitAutomationSession *session, gpointer controlled)
{
    static const struct wpe_view_backend_exportable_fdo_client client = { .export_shm_buffer = export_shm_buffer };
    app.exportable = wpe_view_backend_exportable_fdo_create(&client, NULL, app.width, app.height);
    app.backend = wpe_view_backend_exportable_fdo_get_view_backend(app.exportable);
    WebKitWebViewBackend *backend = webkit_web_view_backend_new(app.backend,
        (GDestroyNotify) wpe_view_backend_exportable_fdo_destroy, app.exportable);
    WebKitWebView *view = g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "web-context", app.context,
#ifdef WEBKIT_TYPE_NETWORK_SESSION
                                       "network-session", app.session,
#endif
                                       "is-controlled-by-automation", GPOINTER_TO_INT(controlled), NULL);
    // Shown and focused, or WebKit stops drawing and animation frames.
    wpe_view_backend_add_activity_state(app.backend, wpe_view_activity_state_visible
        | wpe_view_activity_state_focused | wpe_view_activity_state_in_window);
    wpe_view_backend_dispatch_set_device_scale_factor(app.backend, app.scale);
    wpe_view_backend_dispatch_set_size(app.backend, app.width, app.height);
    g_signal_connect_swapped(view, "close", G_CALLBACK(g_main_loop_quit), app.loop);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(web_process_terminated), NULL);
    return view;
}

static void automation_started(WebKitWebContext *context, WebKitAutomationSession *session, gpointer unused)
{
    WebKitApplicationInfo *info = webkit_application_info_new();
    webkit_application_info_set_name(info, "velkora-wpe");
    webkit_application_info_set_version(info, 1, 0, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(create_view), GINT_TO_POINTER(TRUE));
}

int main(int argc, char **argv)
{
    const char *size = g_getenv("VELKORA_WPE_SIZE"), *scale = g_getenv("VELKORA_WPE_SCALE");
    const char *language = g_getenv("VELKORA_WPE_LANGUAGE"), *input = g_getenv("VELKORA_WPE_INPUT");
    if (size && sscanf(size, "%ux%u", &app.width, &app.height) != 2) return fprintf(stderr, "size: %s\n", size), 2;
    if (scale) app.scale = g_ascii_strtod(scale, NULL);
    if (argc != 2) return fprintf(stderr, "usage: %s --automation | ADDRESS\n", argv[0]), 2;
    if (!wpe_loader_init("libWPEBackend-fdo-1.0.so.1") || !wpe_fdo_initialize_shm())
        return fprintf(stderr, "no WPE backend\n"), 1;

    app.loop = g_main_loop_new(NULL, FALSE);
    // Nothing kept between runs.
#ifdef WEBKIT_TYPE_NETWORK_SESSION
    app.session = webkit_network_session_new_ephemeral();
    app.context = webkit_web_context_new();
#else
    WebKitWebsiteDataManager *data = webkit_website_data_manager_new_ephemeral();
    app.context = webkit_web_context_new_with_website_data_manager(data);
#endif
    if (language) webkit_web_context_set_preferred_languages(app.context, (const char *const[]) { language, NULL });
    if (input) {
        // Read and write: the FIFO never sees its last writer go, so it never
        // reports an end.
        int fd = open(input, O_RDWR | O_NONBLOCK);
        if (fd < 0) return perror(input), 1;
        GIOChannel *channel = g_io_channel_unix_new(fd);
        g_io_channel_set_encoding(channel, NULL, NULL);
        g_io_add_watch(channel, G_IO_IN, read_input, NULL);
    }
    if (!strcmp(argv[1], "--automation")) {
        webkit_web_context_set_automation_allowed(app.context, TRUE);
        g_signal_connect(app.context, "automation-started", G_CALLBACK(automation_started), NULL);
    } else {
        webkit_web_view_load_uri(create_view(NULL, GINT_TO_POINTER(FALSE)), argv[1]);
    }
    g_main_loop_run(app.loop);
    return 0;
}
