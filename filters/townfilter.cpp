/*
 * Describes the Town filter: its pixels go through applyRecipe with the four steps listed, and
 * applyToPixels returns applyRecipe's result. Its id, name and thumbnail path identify it in the
 * strip.
 */
#include "filters/townfilter.h"

int TownFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::Cube, "Town/town_clut_before.jpg"},
                           {PictureStep::Burn, "Town/town_blend_vignette_", ".jpg"},
                           {PictureStep::SelfScreen, "Town/town_blend_whitefill_", ".png"},
                           {PictureStep::Opaque},
                       });
}

int TownFilter::filterId() const
{
    return 78;
}

QString TownFilter::name() const
{
    return QStringLiteral("Town");
}

QString TownFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Town/thumbnail.png");
}
