// What the installer asks of the machine.
#include "setup/SetupSystem.h"

#include "setup/SetupMessages.h"

#include <gtk/gtk.h>
#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

std::string programFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string folder(path, size_t(n));
    const size_t slash = folder.rfind('/');
    return slash == 0 ? "/" : folder.substr(0, slash);
}

// The height the screen gives a box (its work area, without panels), over the window when one is given.
int workAreaHeight(GtkWindow* parent)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = nullptr;
    if (parent && gtk_widget_get_window(GTK_WIDGET(parent)))
        monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(GTK_WIDGET(parent)));
    if (!monitor)
        monitor = gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area{0, 0, 0, 768};
    if (monitor)
        gdk_monitor_get_workarea(monitor, &area);
    return area.height;
}

// A long message (a failed step, apt's reason of many lines, what is left and how to finish it) scrolls
// within the box, as it does in the window's status line, so that the box keeps its button on a small
// screen: the message's label goes into a scrolled part at most as high as the screen leaves it.
void boundMessage(GtkWidget* box, GtkWindow* parent)
{
    GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    GtkWidget* label = children ? GTK_WIDGET(children->data) : nullptr;
    g_list_free(children);
    if (!label)
        return;
    // A word wider than the box is broken between its characters, as in the window's labels, rather
    // than widening the box past the screen (a release folder's long name in a command).
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    setMessageText(GTK_LABEL(label), gtk_label_get_text(GTK_LABEL(label)));
    GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(scroll), TRUE);
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scroll), TRUE);
    // A bar always in sight says that more of the message is below.
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scroll), FALSE);
    // The box's title, icon spacing, button row and borders take about 160 pixels of it.
    gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(scroll), std::max(workAreaHeight(parent) - 200, 120));
    g_object_ref(label);
    gtk_container_remove(GTK_CONTAINER(area), label);
    gtk_container_add(GTK_CONTAINER(scroll), label);
    g_object_unref(label);
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_bin_get_child(GTK_BIN(scroll))), GTK_SHADOW_NONE);
    gtk_box_pack_start(GTK_BOX(area), scroll, TRUE, TRUE, 0);
    gtk_box_reorder_child(GTK_BOX(area), scroll, 0);
    gtk_widget_show(scroll);
}

// Pango's attribute that allows no line break inside its range, equal to another only over the same
// range: GtkLabel merges equal attributes that touch, which would take away the break between two
// pieces of a word that are each kept whole.
PangoAttribute* noBreakInside(size_t start, size_t end)
{
    static const PangoAttrClass kind = {
        PANGO_ATTR_ALLOW_BREAKS,
        [](const PangoAttribute* attr) -> PangoAttribute* {
            auto* copy = g_new(PangoAttrInt, 1);
            *copy = *reinterpret_cast<const PangoAttrInt*>(attr);
            return &copy->attr;
        },
        [](PangoAttribute* attr) { g_free(attr); },
        [](const PangoAttribute* one, const PangoAttribute* other) -> gboolean {
            return one->start_index == other->start_index && one->end_index == other->end_index
                   && reinterpret_cast<const PangoAttrInt*>(one)->value == reinterpret_cast<const PangoAttrInt*>(other)->value;
        },
    };
    auto* attr = g_new(PangoAttrInt, 1);
    pango_attribute_init(&attr->attr, &kind);
    attr->attr.start_index = unsigned(start);
    attr->attr.end_index = unsigned(end);
    attr->value = FALSE;
    return &attr->attr;
}

// The boxes gtkMsgBox shows now (one inside another's loop, at most a few).
std::vector<GtkWidget*>& openBoxes()
{
    static std::vector<GtkWidget*> boxes;
    return boxes;
}

}  // namespace

MsgBoxResult gtkMsgBox(GtkWindow* parent, const std::string& text, MsgBoxStyle style)
{
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL,
                                            style == MsgBoxStyle::YesNo ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
                                            style == MsgBoxStyle::YesNo ? GTK_BUTTONS_NONE : GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), "LumoraSetup");
    boundMessage(box, parent);
    if (parent) {
        // Over the window, which is placed only once it is on the screen: a window shown just before
        // the box is waited for, else the box would open at the screen's corner.
        gtk_widget_show_now(GTK_WIDGET(parent));
        gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
    }
    if (style == MsgBoxStyle::YesNo)
        gtk_dialog_add_buttons(GTK_DIALOG(box), "いいえ(_N)", GTK_RESPONSE_NO, "はい(_Y)", GTK_RESPONSE_YES, nullptr);
    // Enter answers Yes or OK, as the default button of a message box does (not the message's scrolled
    // part, which would otherwise have the focus).
    const int answer = style == MsgBoxStyle::YesNo ? GTK_RESPONSE_YES : GTK_RESPONSE_OK;
    gtk_dialog_set_default_response(GTK_DIALOG(box), answer);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), answer));
    openBoxes().push_back(box);
    const int response = gtk_dialog_run(GTK_DIALOG(box));
    std::erase(openBoxes(), box);
    gtk_widget_destroy(box);
    if (style == MsgBoxStyle::OkOnly)
        return MsgBoxResult::Ok;
    return response == GTK_RESPONSE_YES ? MsgBoxResult::Yes : MsgBoxResult::No;
}

int labelCharWidth(GtkWidget* label)
{
    PangoFontMetrics* metrics = pango_context_get_metrics(gtk_widget_get_pango_context(label), nullptr, nullptr);
    const int width = std::max(pango_font_metrics_get_approximate_char_width(metrics),
                               pango_font_metrics_get_approximate_digit_width(metrics));
    pango_font_metrics_unref(metrics);
    return width;
}

void setMessageText(GtkLabel* label, const std::string& text)
{
    gtk_label_set_text(label, text.c_str());
    // A line is at most the label's widest (its max-width-chars, as GTK counts them), which it gets
    // at the least: a word as wide as that is kept whole, a wider one in pieces that are.
    const int chars = gtk_label_get_max_width_chars(label);
    const int widest = chars > 0 ? chars * labelCharWidth(GTK_WIDGET(label)) : G_MAXINT;
    PangoLayout* measured = gtk_widget_create_pango_layout(GTK_WIDGET(label), nullptr);
    const auto fits = [&](std::string_view part) {
        pango_layout_set_text(measured, part.data(), int(part.size()));
        int width = 0;
        pango_layout_get_size(measured, &width, nullptr);
        return width <= widest;
    };
    PangoAttrList* attributes = pango_attr_list_new();
    // A word broken between two letters gets no hyphen that is not in the text (the learner would
    // type it, in a command or a path).
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    for (const auto& [start, end] : wholeParts(text, fits))
        pango_attr_list_insert(attributes, noBreakInside(start, end));
    g_object_unref(measured);
    gtk_label_set_attributes(label, attributes);
    pango_attr_list_unref(attributes);
}

void closeGtkMsgBoxes()
{
    // A box's loop ends only once the code that runs inside it (this, maybe) has returned: it is hidden now.
    for (GtkWidget* box : std::vector<GtkWidget*>(openBoxes())) {
        gtk_widget_hide(box);
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
    }
}

void quitMainLoop()
{
    if (gtk_main_level() > 0)
        gtk_main_quit();
}

SetupSystem& setupSystem()
{
    static SetupSystem system;
    return system;
}

std::string setupFolder()
{
    const std::string& folder = setupSystem().setupFolder;
    return folder.empty() ? programFolder() : folder;
}

std::string helperProgram()
{
    const std::string& helper = setupSystem().helper;
    return helper.empty() ? setupFolder() + '/' + helperFileName : helper;
}

bool runningAsRoot()
{
    return setupSystem().asRoot.value_or(geteuid() == 0);
}

bool inSessionGroup(const std::string& name)
{
    const group* wanted = getgrnam(name.c_str());
    if (!wanted)
        return false;
    const gid_t gid = wanted->gr_gid;
    std::vector<gid_t> groups(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
    groups.resize(static_cast<size_t>(std::max(getgroups(int(groups.size()), groups.data()), 0)));
    return getegid() == gid || std::find(groups.begin(), groups.end(), gid) != groups.end();
}

bool sudoUsable()
{
    if (const std::optional<bool> usable = setupSystem().sudoUsable)
        return *usable;
    return access("/usr/bin/sudo", X_OK) == 0 && inSessionGroup("sudo");
}

ScopedSetupSystem::ScopedSetupSystem(SetupSystem system)
    : saved(std::move(setupSystem()))
{
    setupSystem() = std::move(system);
}

ScopedSetupSystem::~ScopedSetupSystem()
{
    setupSystem() = std::move(saved);
}
