# Sourced inside a private session (private_session.sh) by the tests that
# run under xfce4-panel's tray: the panel as a strip along one edge holding a
# spacer and the tray, which hosts StatusNotifierItems and XEmbed icons.

# write_xfce_panel_layout EDGE SIZE [PANEL_XML [TRAY_XML]]: the panel's
# layout in its xfconf channel, read by xfconfd when the panel starts. EDGE
# is top or bottom, SIZE its height in pixels; PANEL_XML and TRAY_XML are
# further properties of the panel and of the tray plugin.
write_xfce_panel_layout() {
    local snap
    case "$1" in
    top) snap=6 ;;
    bottom) snap=8 ;;
    *) fail "no panel edge \"$1\"" ;;
    esac
    local channel="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$channel"
    cat >"$channel/xfce4-panel.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    ${3:-}
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=$snap;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="$2"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray">
      ${4:-}
    </property>
  </property>
</channel>
XML
}

# The work area the window manager leaves free: x y width height.
xfce_workarea() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{ print $1, $2, $3, $4 }'; }

# start_xfce_panel SCREEN_HEIGHT: starts xfce4-panel (its log in
# $HOME/panel.log) and waits until its tray serves StatusNotifierItems and
# the panel has reserved its strip (the work area is lower than the screen);
# fails (the caller's `fail`) otherwise.
start_xfce_panel() {
    xfce4-panel >"$HOME/panel.log" 2>&1 &
    pids+=($!)
    wait_for 20 xfce_tray_watches || fail "xfce4-panel's tray did not start"
    wait_for 20 xfce_strip_reserved "$1" || fail "the panel reserved no strip of the screen"
}
xfce_tray_watches() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher | grep -q true
}
xfce_strip_reserved() {
    local x y w h
    read -r x y w h < <(xfce_workarea)
    [ "$h" -lt "$1" ]
}
