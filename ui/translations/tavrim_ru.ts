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
    <message>
        <source>cannot open for reading</source>
        <translation>не удается открыть для чтения</translation>
    </message>
    <message>
        <source>cannot create</source>
        <translation>не удается создать</translation>
    </message>
    <message>
        <source>cannot close</source>
        <translation>не удается закрыть</translation>
    </message>
    <message>
        <source>cannot write record</source>
        <translation>не удается записать запись</translation>
    </message>
    <message>
        <source>cannot read record</source>
        <translation>не удается прочитать запись</translation>
    </message>
    <message>
        <source>the file holds no records</source>
        <translation>в файле нет ни одной записи</translation>
    </message>
    <message>
        <source>angle is negative</source>
        <translation>угол отрицателен</translation>
    </message>
    <message>
        <source>radians</source>
        <translation>радиан</translation>
    </message>
    <message>
        <source>record</source>
        <translation>запись</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Нет такого файла или каталога</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Файл слишком велик</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>На устройстве не осталось места</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Файловая система доступна только для чтения</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Это каталог</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Превышена дисковая квота</translation>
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
    <name>Explorer</name>
    <message>
        <source>D, degrees:</source>
        <translation>D, градусы:</translation>
    </message>
    <message>
        <source>Closure error:</source>
        <translation>Ошибка замыкания:</translation>
    </message>
    <message>
        <source>Point numbers</source>
        <translation>Номера точек</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Номера линий</translation>
    </message>
    <message>
        <source>Cells filled</source>
        <translation>Заливка ячеек</translation>
    </message>
    <message>
        <source>Polished</source>
        <translation>Уточненная</translation>
    </message>
    <message>
        <source>Pixels as the form draws them</source>
        <translation>Пиксели, как рисует форма</translation>
    </message>
    <message>
        <source>At %1 degrees: %2</source>
        <translation>При %1 градусах: %2</translation>
    </message>
    <message>
        <source>Click to go to that angle</source>
        <translation>Щелчок переходит к этому углу</translation>
    </message>
    <message>
        <source>Tavrim explorer</source>
        <translation>Tavrim: исследование</translation>
    </message>
    <message>
        <source>Family stopped: %1</source>
        <translation>Семейство остановлено: %1</translation>
    </message>
    <message>
        <source>Exported.</source>
        <translation>Экспорт выполнен.</translation>
    </message>
    <message>
        <source>&amp;D, degrees:</source>
        <translation>&amp;D, градусы:</translation>
    </message>
    <message>
        <source>&lt; Step</source>
        <translation>&lt; Шаг</translation>
    </message>
    <message>
        <source>The previous step of the sweep (Page Up)</source>
        <translation>Предыдущий шаг расчета (Page Up)</translation>
    </message>
    <message>
        <source>Step &gt;</source>
        <translation>Шаг &gt;</translation>
    </message>
    <message>
        <source>The next step of the sweep (Page Down)</source>
        <translation>Следующий шаг расчета (Page Down)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <source>Play the family as an animation, step by step of the sweep (Space)</source>
        <translation>Показать семейство как анимацию, по шагам расчета (пробел)</translation>
    </message>
    <message>
        <source> steps/s</source>
        <translation> шагов/с</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Звезда</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>PNG, SVG, JSON and CSV of this Star, as tavrim-cli star writes them (Ctrl+S)</source>
        <translation>PNG, SVG, JSON и CSV этой Звезды, как их пишет tavrim-cli star (Ctrl+S)</translation>
    </message>
    <message>
        <source>Walking the family...</source>
        <translation>Проход по семейству...</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Family: %1 Stars</source>
        <translation>Семейство: %1 Звезд</translation>
    </message>
    <message>
        <source>Walking the family: %1 degrees</source>
        <translation>Проход по семейству: %1 градусов</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>Export the Star</source>
        <translation>Экспорт Звезды</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Files (name without extension):</source>
        <translation>Файлы (имя без расширения):</translation>
    </message>
    <message>
        <source>%1 x %1 pixels</source>
        <translation>%1 x %1 пикселей</translation>
    </message>
    <message>
        <source>Formats:</source>
        <translation>Форматы:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспортировать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Pixels per unit (PNG, SVG and PDF):</source>
        <translation>Пикселей на единицу (PNG, SVG и PDF):</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Экспорт не удался</translation>
    </message>
    <message>
        <source>No angle given.</source>
        <translation>Угол не задан.</translation>
    </message>
    <message>
        <source>%1: at most %2 decimal places.</source>
        <translation>%1: не более %2 знаков после точки.</translation>
    </message>
    <message>
        <source>%1 degrees is out of range: the angle must be at least 0 and below 90 degrees.</source>
        <translation>%1 градусов вне допустимого: угол должен быть не меньше 0 и меньше 90 градусов.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of degrees: digits with a full stop, as 30.5.</source>
        <translation>«%1» не число градусов: нужны цифры с точкой, например 30.5.</translation>
    </message>
    <message>
        <source>The exact Star at this angle, every digit correct: R, and the four free parameters and B[11] to 7 significant digits, 21 once polished; the closure error of the Star drawn is the largest distance of a point from a line through it</source>
        <translation>Точная Звезда при этом угле, все цифры верны: R, а также четыре свободных параметра и B[11] с 7 значащими цифрами, после уточнения с 21; ошибка замыкания нарисованной Звезды — наибольшее расстояние точки от проходящей через нее линии</translation>
    </message>
    <message>
        <source>Computing the polished Star at %1 degrees...</source>
        <translation>Расчет уточненной Звезды при %1 градусах...</translation>
    </message>
    <message>
        <source>Computing the Star at %1 degrees...</source>
        <translation>Расчет Звезды при %1 градусах...</translation>
    </message>
    <message>
        <source>Shown: %1 degrees</source>
        <translation>Показана Звезда при %1 градусах</translation>
    </message>
    <message>
        <source>The exact digits could not be verified: %1</source>
        <translation>Точные цифры не удалось проверить: %1</translation>
    </message>
    <message>
        <source>Play stopped. %1</source>
        <translation>Воспроизведение остановлено. %1</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Не удается записать «%1»: %2</translation>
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
