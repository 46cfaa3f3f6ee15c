/*
 * Builds the strip's filters in display order, each handed the address of the owner's FilterCommon
 * holder rather than its contents, so the holder may still be empty when the list is made.
 * FilterManager relies on this: it can build the list before it creates the common tables.
 * Clean&Clear has a factory of its own, so that a list already built can gain it later at the same
 * position it would have had here.
 */
#include "filters/filtercatalogue.h"

#include "filters/aleseafilter.h"
#include "filters/autolevelfilter.h"
#include "filters/autumnfilter.h"
#include "filters/bikifilter.h"
#include "filters/butumofilter.h"
#include "filters/bwhicontrastfilter.h"
#include "filters/cartoonfilter.h"
#include "filters/cavalleriarusticanafilter.h"
#include "filters/chachafilter.h"
#include "filters/charcoalfilter.h"
#include "filters/cleanandclearfilter.h"
#include "filters/colorpickerfilter.h"
#include "filters/crossyfilter.h"
#include "filters/dachofilter.h"
#include "filters/dreamyvintagefilter.h"
#include "filters/jiyafilter.h"
#include "filters/kabifilter.h"
#include "filters/normalfilter.h"
#include "filters/parlofilter.h"
#include "filters/pastelafilter.h"
#include "filters/pieholefilter.h"
#include "filters/rosyfilter.h"
#include "filters/rusfilter.h"
#include "filters/sunsetfilter.h"
#include "filters/surubufilter.h"
#include "filters/theelfilter.h"
#include "filters/tiltshiftfilter.h"
#include "filters/townfilter.h"
#include "filters/vintagefilter.h"
#include "filters/viridescentfilter.h"
#include "filters/vividfilter.h"
#include "filters/walesfilter.h"
#include "filters/zadafilter.h"

// Shared by makeFilterCatalogue and FilterManager::registerCleanAndClearFilter, so both build the
// filter the same way.
std::unique_ptr<Filter> makeCleanAndClearFilter(const std::unique_ptr<FilterCommon> *common)
{
    return std::make_unique<CleanAndClearFilter>(common);
}

// The returned vector owns every filter; common is only passed on to the constructors, never read
// here.
std::vector<std::unique_ptr<Filter>> makeFilterCatalogue(const std::unique_ptr<FilterCommon> *common,
                                                         bool withCleanAndClear)
{
    std::vector<std::unique_ptr<Filter>> filters;
    // Normal and AutoLevel come first, so Clean&Clear, when requested, sits at index 2, the same
    // index registerCleanAndClearFilter inserts it at.
    filters.emplace_back(new NormalFilter(common));
    filters.emplace_back(new AutoLevelFilter(common));
    if (withCleanAndClear)
        filters.push_back(makeCleanAndClearFilter(common));
    filters.emplace_back(new TownFilter(common));
    filters.emplace_back(new SurubuFilter(common));
    filters.emplace_back(new ButumoFilter(common));
    filters.emplace_back(new ZadaFilter(common));
    filters.emplace_back(new TheelFilter(common));
    filters.emplace_back(new ChachaFilter(common));
    filters.emplace_back(new KabiFilter(common));
    filters.emplace_back(new AutumnFilter(common));
    filters.emplace_back(new DachoFilter(common));
    filters.emplace_back(new JiyaFilter(common));
    filters.emplace_back(new BikiFilter(common));
    filters.emplace_back(new WalesFilter(common));
    filters.emplace_back(new ParloFilter(common));
    filters.emplace_back(new VividFilter(common));
    filters.emplace_back(new RosyFilter(common));
    filters.emplace_back(new CrossyFilter(common));
    filters.emplace_back(new CartoonFilter(common));
    filters.emplace_back(new VintageFilter(common));
    filters.emplace_back(new SunsetFilter(common));
    filters.emplace_back(new PastelaFilter(common));
    filters.emplace_back(new AleSeaFilter(common));
    filters.emplace_back(new ViridescentFilter(common));
    filters.emplace_back(new PieHoleFilter(common));
    filters.emplace_back(new DreamyVintageFilter(common));
    filters.emplace_back(new RusFilter(common));
    filters.emplace_back(new CavalleriaRusticanaFilter(common));
    filters.emplace_back(new CharCoalFilter(common));
    filters.emplace_back(new TiltShiftFilter(common));
    filters.emplace_back(new BWHiContrastFilter(common));
    // The list ends with 32 filters, or 33 when Clean&Clear is included.
    filters.emplace_back(new ColorPickerFilter(common));
    return filters;
}
