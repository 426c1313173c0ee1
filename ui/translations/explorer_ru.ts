<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
        <source>The four free parameters to the digits the search guarantees (7 significant digits), or to the last bit once polished; the closure error is the largest distance of a point from a line through it</source>
        <translation>Четыре свободных параметра с цифрами, которые гарантирует поиск (7 значащих цифр), или до последнего бита после уточнения; ошибка замыкания — наибольшее расстояние точки от проходящей через нее линии</translation>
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
        <source>Pixels per unit (PNG and SVG):</source>
        <translation>Пикселей на единицу (PNG и SVG):</translation>
    </message>
    <message>
        <source>PDF needs the print renderer, which this build does not have</source>
        <translation>Для PDF нужен печатный рендерер, которого в этой сборке нет</translation>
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
</context>
</TS>
