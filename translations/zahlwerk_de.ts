<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: zahlwerk [Qt options]
Shows a 6-from-49 lottery ticket in a window and draws a new tip of six numbers
every 80 milliseconds, crossing them out in blue. High numbers come up more often.

Mouse and keys:
  click on the ticket, Space, Enter  freeze the draw on the current tip; again to resume
  Ctrl+C                             copy the tip on the ticket as text
  closing the window                 ends the program; nothing is saved

Options:
  -h, --help     show this help and exit
  --version      show the version and exit
  Qt&apos;s standard options, among them -platform NAME, -display DISPLAY, -style STYLE,
  -qwindowgeometry GEOMETRY and -reverse
</source>
        <translation>Aufruf: zahlwerk [Qt-Optionen]
Zeigt einen Lottoschein für 6 aus 49 in einem Fenster und zieht alle 80 Millisekunden
einen neuen Tipp aus sechs Zahlen, die blau angekreuzt werden. Hohe Zahlen kommen öfter.

Maus und Tasten:
  Klick auf den Schein, Leertaste, Eingabetaste
                      die Ziehung beim aktuellen Tipp anhalten; noch einmal: fortsetzen
  Strg+C              den Tipp auf dem Schein als Text kopieren
  Fenster schließen   beendet das Programm; nichts wird gespeichert

Optionen:
  -h, --help     diese Hilfe zeigen und beenden
  --version      die Version zeigen und beenden
  die Standardoptionen von Qt, darunter -platform NAME, -display DISPLAY, -style STYLE,
  -qwindowgeometry GEOMETRY und -reverse
</translation>
    </message>
    <message>
        <source>zahlwerk: unknown argument &apos;%1&apos;; see &apos;zahlwerk --help&apos;</source>
        <translation>zahlwerk: unbekanntes Argument &apos;%1&apos;; siehe &apos;zahlwerk --help&apos;</translation>
    </message>
    <message>
        <source>zahlwerk: option &apos;%1&apos; needs a value; see &apos;zahlwerk --help&apos;</source>
        <translation>zahlwerk: Option &apos;%1&apos; braucht einen Wert; siehe &apos;zahlwerk --help&apos;</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>cannot create the main window: %1</source>
        <translation>kann das Hauptfenster nicht anlegen: %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>%1 not set</source>
        <translation>%1 nicht gesetzt</translation>
    </message>
    <message>
        <source>Qt found no platform plugin</source>
        <translation>Qt hat kein Plattform-Plugin gefunden</translation>
    </message>
    <message>
        <source>tried %1</source>
        <translation>versucht: %1</translation>
    </message>
    <message>
        <source>cannot open a window: %1</source>
        <translation>kann kein Fenster öffnen: %1</translation>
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
        <translation>Die Ziehung beim aktuellen Tipp anhalten</translation>
    </message>
    <message>
        <source>Resume the draw</source>
        <translation>Die Ziehung fortsetzen</translation>
    </message>
</context>
</TS>
