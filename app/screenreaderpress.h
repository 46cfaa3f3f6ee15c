#pragma once

/**
 * A screen reader's press on any Qt Quick Controls button clicks it, as a
 * tap does: a checkable one is toggled first (a checked one of an exclusive
 * group stays checked). Qt 6.4's buttons list the press action but ignore
 * it; Qt 5.15 clicks them but gives a page tab none. Buttons take no
 * Accessible.onPressAction handler of their own: it would click twice.
 */
class ScreenReaderPress
{
public:
    // Once a Qt Quick window exists (Qt Quick's own factory is installed
    // with it; the one installed last is asked first), before a screen
    // reader looks at the buttons.
    static void install();
};
