<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TApplication</name>
    <message>
        <source>cannot open a window: no display could be reached (is DISPLAY or WAYLAND_DISPLAY set?)</source>
        <translation>kann kein Fenster öffnen: keine Anzeige erreichbar (ist DISPLAY oder WAYLAND_DISPLAY gesetzt?)</translation>
    </message>
    <message>
        <source>cannot create the main window: %1</source>
        <translation>kann das Hauptfenster nicht anlegen: %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TBitmap</name>
    <message>
        <source>Cannot create a bitmap of %1 x %2 pixels: too large</source>
        <translation>Eine Bitmap von %1 x %2 Pixeln kann nicht angelegt werden: zu groß</translation>
    </message>
    <message>
        <source>Cannot create a bitmap of %1 x %2 pixels: out of memory</source>
        <translation>Eine Bitmap von %1 x %2 Pixeln kann nicht angelegt werden: nicht genug Speicher</translation>
    </message>
</context>
<context>
    <name>TFrmTip</name>
    <message>
        <source>Ticket</source>
        <translation>Tippschein</translation>
    </message>
    <message>
        <source>No tip yet</source>
        <translation>Noch kein Tipp</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Ziehung läuft</translation>
    </message>
    <message>
        <source>Tip: %1</source>
        <translation>Tipp: %1</translation>
    </message>
</context>
</TS>
