#pragma once
// The campaign screen's widgets: four campaign tiles and the back button.

namespace sortie {

namespace engine {
class Widget;
}

class CampaignSelect;
struct ScreenContext;

CampaignSelect& BuildCampaignSelect(const ScreenContext& ctx, engine::Widget& layer);

}  // namespace sortie
