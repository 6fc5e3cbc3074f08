#pragma once
// The links the project configures ("links" in project.json): the menu's
// rate, more-games and privacy links, the sharing rewards' pages.
#include <string>

namespace flail {

// A configured link by name; "" when absent.
std::string configuredLink(const std::string& name);
// The store page of this game: on desktop the store's web page, as no store app is there.
std::string storePageLink();

}  // namespace flail
