<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandErrors</name>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Недопустимая операция с плавающей точкой</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Деление на ноль в операции с плавающей точкой</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Переполнение в операции с плавающей точкой</translation>
    </message>
    <message>
        <source>Search did not converge: level %1 made %2 trials without meeting its tolerance (s=%3, f1=%4, f2=%5)</source>
        <extracomment>%1 is the search level (1 to 4), %2 the number of trials, %3 to %5 the last trial and residuals.</extracomment>
        <translation>Поиск не сошелся: уровень %1 сделал %2 проб, не достигнув своей точности (s=%3, f1=%4, f2=%5)</translation>
    </message>
    <message>
        <source>The sweep file %1 cannot be read.</source>
        <extracomment>%1 is the sweep file&apos;s name, tav.bin.</extracomment>
        <translation>Файл расчета %1 не удается прочитать.</translation>
    </message>
    <message>
        <source>The sweep file %1 cannot be written.</source>
        <extracomment>%1 is the sweep file&apos;s name, tav.bin.</extracomment>
        <translation>Файл расчета %1 не удается записать.</translation>
    </message>
    <message>
        <source>In the sweep</source>
        <translation>При расчете параметров Звезды</translation>
    </message>
    <message>
        <source>In the replay</source>
        <translation>При рисовании Звезды</translation>
    </message>
    <message>
        <source>In the report</source>
        <translation>При выводе таблицы координат</translation>
    </message>
    <message>
        <source>In the %1</source>
        <extracomment>%1 is the name of a command the window does not offer.</extracomment>
        <translation>В команде %1</translation>
    </message>
    <message>
        <source>, record %1</source>
        <extracomment>Follows &quot;In the sweep&quot; or &quot;In the replay&quot;; %1 is the record&apos;s number in the sweep file.</extracomment>
        <translation>, запись %1</translation>
    </message>
    <message>
        <source>The sweep runs without storing its Stars.</source>
        <translation>Расчет идет без сохранения Звезд.</translation>
    </message>
    <message>
        <source>The sweep file %1 cannot be created.</source>
        <extracomment>%1 is the sweep file&apos;s name, tav.bin.</extracomment>
        <translation>Файл расчета %1 не удается создать.</translation>
    </message>
    <message>
        <source> (%1°)</source>
        <extracomment>%1 is the sphere&apos;s angular radius in degrees.</extracomment>
        <translation> (%1°)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Confirm</source>
        <extracomment>Caption of the confirmation box (question icon).</extracomment>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TTavrim</name>
    <message>
        <source>Drawing of the Star according to the calculation</source>
        <extracomment>Hint of the read button, which replays the sweep file.</extracomment>
        <translation>Рисование Звезды согласно расчету</translation>
    </message>
    <message>
        <source>Calculation of the Star&apos;s parameters</source>
        <extracomment>Hint of the button that runs the sweep.</extracomment>
        <translation>Расчет параметров Звезды</translation>
    </message>
    <message>
        <source>SaveGraph</source>
        <extracomment>Hint of the hidden coordinate report button; short for &quot;save graph&quot;.</extracomment>
        <translation>СохрГраф</translation>
    </message>
    <message>
        <source>For the animation, press the read button</source>
        <extracomment>The box shown at start; the read button is the one with the open folder.</extracomment>
        <translation>Для анимации нажать кнопку чтения</translation>
    </message>
</context>
<context>
    <name>WindowFrontEnd</name>
    <message>
        <source>Continue? The sweep has reached %1 degrees.</source>
        <extracomment>The sweep&apos;s question after every step from 82 degrees on; %1 is the angle reached, in degrees. The Russian is the program&apos;s plain question &quot;Continue&quot;, without the angle.</extracomment>
        <translation>Continue</translation>
    </message>
</context>
</TS>
