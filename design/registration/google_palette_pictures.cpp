// The palette pictures of dclgapis: 112 of its classes have one, the others show the host's
// default picture; the last four names belong to no class the package registers.
#include "design/registration/palette_pictures.h"

namespace {

// Resources of the library: there as soon as it is mapped.
[[maybe_unused]] const bool kRegistered = (qz::design::RegisterPalettePictures({
    "TQZGAbusiveExperienceReport", "TQZGAcceleratedMobilePageUrl", "TQZGAdExchangeBuyer",
    "TQZGAdExchangeSeller", "TQZGAdExperienceReport", "TQZGAdmin", "TQZGAdSense", "TQZGAdSenseHost",
    "TQZGAnalytics", "TQZGAnalyticsReporting", "TQZGAndroidDeviceProvisioning",
    "TQZGAndroidEnterprise", "TQZGAndroidManagement", "TQZGAppEngine", "TQZGAppsActivity",
    "TQZGAppState", "TQZGBigQuery", "TQZGBigQueryDataTransfer", "TQZGBlogger", "TQZGBooks",
    "TQZGCalendars", "TQZGCivicInfo", "TQZGClassroom", "TQZGCloudBilling", "TQZGCloudDebugger",
    "TQZGCloudErrorReporting", "TQZGCloudFunctions", "TQZGCloudIot", "TQZGCloudResourceManager",
    "TQZGCloudShell", "TQZGCloudTasks", "TQZGCloudTrace", "TQZGCloudUserAccounts", "TQZGContainer",
    "TQZGCustomSearch", "TQZGDataFlow", "TQZGDataProc", "TQZGDeployMentmanager", "TQZGDialogFlow",
    "TQZGDigitalAssetLinks", "TQZGDiscovery", "TQZGDlp", "TQZGDns", "TQZGDoubleClickBidManager",
    "TQZGDoubleClickSearch", "TQZGDrive", "TQZGFireBaseDynamicLinks", "TQZGFireBaseRemoteConfig",
    "TQZGFitness", "TQZGFusionTables", "TQZGGames", "TQZGGamesConfiguration", "TQZGGamesManagement",
    "TQZGGenomics", "TQZGGroupsMigration", "TQZGGroupsSettings", "TQZGIam", "TQZGIdentityToolKit",
    "TQZGKgSearch", "TQZGLicensing", "TQZGLogging", "TQZGMail", "TQZGManufacturers", "TQZGMirror",
    "TQZGML", "TQZGMonitoring", "TQZGPageSpeedOnline", "TQZGPartners", "TQZGPeople",
    "TQZGPlayCustomApp", "TQZGPlusDomains", "TQZGPoly", "TQZGPrediction", "TQZGProximityBeacon",
    "TQZGPubSub", "TQZGReplicaPool", "TQZGReplicaPoolUpdater", "TQZGReseller", "TQZGResourceViews",
    "TQZGRuntimeConfig", "TQZGSafeBrowsing", "TQZGScript", "TQZGSearchConsole",
    "TQZGServiceConsumerManagement", "TQZGServiceControl", "TQZGServiceUser", "TQZGSheets",
    "TQZGSiteVerification", "TQZGSlides", "TQZGSourceRepo", "TQZGSpanner", "TQZGSpectrum",
    "TQZGSpeech", "TQZGSqlAdmin", "TQZGStorage", "TQZGStorageTransfer", "TQZGStreetViewPublish",
    "TQZGSurveys", "TQZGTagManager", "TQZGTaskQueue", "TQZGTasks", "TQZGTesting", "TQZGToolResults",
    "TQZGTpu", "TQZGTranslate", "TQZGUrlshortener", "TQZGVault", "TQZGWebFonts", "TQZGWebmasters",
    "TQZGYoutube", "TQZGYoutubeAnalytics", "TQZGYoutubeReporting", "TQZGCompute",
    "TQZGDfaReporting", "TQZGPlus", "TQZGVision",
}), true);

}  // namespace
