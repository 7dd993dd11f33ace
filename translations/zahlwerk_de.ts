<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>zahlwerk: unknown argument &apos;%1&apos;; see &apos;zahlwerk --help&apos;</source>
        <translation>zahlwerk: unbekanntes Argument &apos;%1&apos;; siehe &apos;zahlwerk --help&apos;</translation>
    </message>
    <message>
        <source>Usage: zahlwerk [Qt options]
Shows a 6-from-49 lottery ticket in a window and draws a new tip of six
numbers every %1 milliseconds, crossing them out in blue. High numbers are
drawn more often.

Mouse and keys:
  click on the ticket, Space, Enter
                 freeze the draw on the current tip; again to resume it
  Ctrl+C         copy the tip on the ticket as text
  Ctrl+Q, Ctrl+W close the window, which ends the program; nothing is saved

Options:
  -h, --help     show this help and exit
  --version      show the version and exit
  Qt&apos;s standard options, among them -platform NAME, -display DISPLAY,
  -style STYLE, -qwindowgeometry GEOMETRY and -reverse
</source>
        <translation>Aufruf: zahlwerk [Qt-Optionen]
Zeigt einen Tippschein für Lotto 6 aus 49 in einem Fenster und zieht alle %1
Millisekunden einen neuen Tipp aus sechs Zahlen, die blau angekreuzt werden.
Hohe Zahlen werden häufiger gezogen.

Maus und Tasten:
  Klick auf den Tippschein, Leertaste, Eingabetaste
                 hält das Ziehen beim aktuellen Tipp an; ein weiterer Klick
                 oder Tastendruck setzt es fort
  Strg+C         kopiert den Tipp auf dem Tippschein als Text
  Strg+Q, Strg+W schließt das Fenster und beendet das Programm; nichts wird
                 gespeichert

Optionen:
  -h, --help     zeigt diese Hilfe an und beendet das Programm
  --version      zeigt die Version an und beendet das Programm
  die Standardoptionen von Qt, darunter -platform NAME, -display DISPLAY,
  -style STYLE, -qwindowgeometry GEOMETRY und -reverse
</translation>
    </message>
    <message>
        <source>zahlwerk: cannot write the output: %1</source>
        <translation>zahlwerk: die Ausgabe kann nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>%1 not set</source>
        <translation>%1 nicht gesetzt</translation>
    </message>
    <message>
        <source>cannot open a window (%1, %2; Qt reports: %3); start zahlwerk from a desktop session, or set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>Fenster kann nicht geöffnet werden (%1, %2; Qt meldet: %3); bitte zahlwerk in einer Desktop-Sitzung starten oder DISPLAY bzw. WAYLAND_DISPLAY setzen</translation>
    </message>
    <message>
        <source>cannot paint on this screen: its colour depth is %1 bits per pixel, and the program needs at least %2</source>
        <translation>auf diesem Bildschirm kann nicht gezeichnet werden: seine Farbtiefe beträgt %1 Bit pro Pixel, das Programm benötigt mindestens %2 Bit pro Pixel</translation>
    </message>
</context>
<context>
    <name>TBitmap</name>
    <message>
        <source>Cannot create a picture of %1 x %2 pixels: too large</source>
        <translation>Ein Bild mit %1 x %2 Pixeln kann nicht erstellt werden: zu groß</translation>
    </message>
    <message>
        <source>Cannot create a picture of %1 x %2 pixels: out of memory</source>
        <translation>Ein Bild mit %1 x %2 Pixeln kann nicht erstellt werden: zu wenig Speicher</translation>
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
        <translation>Tipps werden gezogen</translation>
    </message>
    <message>
        <source>Tip: %1</source>
        <translation>Tipp: %1</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Freeze the draw on the current tip</source>
        <translation>Das Ziehen beim aktuellen Tipp anhalten</translation>
    </message>
    <message>
        <source>Resume the draw</source>
        <translation>Das Ziehen fortsetzen</translation>
    </message>
</context>
</TS>
