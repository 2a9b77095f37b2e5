#pragma once
// The View Information pages of the transport program's nodes, elements and sides.
#include "framework/information/information_dialog.h"

namespace vh::transport {

vh::framework::InformationPage TransportInformationPage(int kind, int index);

}  // namespace vh::transport
