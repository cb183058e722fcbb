#include "design/registration/QZ.Design.Connection.GoogleRegister.h"

#include "bindings/google/gapis01/QZ.Connection.GoogleAbusiveExperienceReport_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAcceleratedMobilePageUrl_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAccessApproval_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAccessContextManager_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeBuyer_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeBuyer2_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeSeller_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExperienceReport_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdMob_class.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdmin_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAdSense_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAdSenseHost_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAlertCenter_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAnalytics_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAnalyticsReporting_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidDeviceProvisioning_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidEnterprise_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidManagement_class.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidPublisher_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleAppEngine_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleAppState_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleAppsActivity_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQuery_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQueryConnection_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQueryDataTransfer_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQueryReservation_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigTableAdmin_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBinaryAuthorization_class.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBlogger_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleBooks_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCalendars_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleChat_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCivicInfo_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleClassroom_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudAsset_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudBilling_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudBuild_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudDebugger_class.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudErrorReporting_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudFunctions_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudIot_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudResourceManager_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudScheduler_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudSearch_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudShell_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudTasks_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudidentity_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudkms_class.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudprofiler_class.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleCloudTrace_class.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleCloudUserAccounts_class.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleComposer_class.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleContainer_class.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleContainerAnalysis_class.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleCustomSearch_class.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleDataCatalog_class.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleDataFlow_class.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDataProc_class.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDataStore_class.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDeployMentmanager_class.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDialogFlow_class.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDigitalAssetLinks_class.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDiscovery_class.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDlp_class.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDns_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDocs_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDomainsrdap_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDoubleClickBidManager_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDoubleClickSearch_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDriveActivity_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFactCheckTools_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFcm_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFile_class.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFirebase_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFireBaseDynamicLinks_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFireBaseRemoteConfig_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFirebaseRules_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFirestore_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFitness_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFusionTables_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGames_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGamesConfiguration_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGamesManagement_class.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGenomics_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleGroupsMigration_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleGroupsSettings_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleHealthcare_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleHomeGraph_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIam_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIamcredentials_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIap_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIdentityToolKit_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIndexing_class.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleKgSearch_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLanguage_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLibraryAgent_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLicensing_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLifeSciences_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLogging_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleMail_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleManagedIdentities_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleManufacturers_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleMemCache_class.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleMirror_class.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleML_class.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleMonitoring_class.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleNetworkManagement_class.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleOAuth2_class.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleOsConfig_class.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleOsLogin_class.h"
#include "bindings/google/gapis12/QZ.Connection.GooglePageSpeedOnline_class.h"
#include "bindings/google/gapis12/QZ.Connection.GooglePartners_class.h"
#include "bindings/google/gapis12/QZ.Connection.GooglePlayCustomApp_class.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePlusDomains_class.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePolicyTroubleshooter_class.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePoly_class.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePrediction_class.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleProdTtSasPortal_class.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleProximityBeacon_class.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePubSub_class.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleRecommender_class.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleRedis_class.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleRemoteBuildExecution_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleReplicaPool_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleReplicaPoolUpdater_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleReseller_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleResourceViews_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleRun_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleRuntimeConfig_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleSafeBrowsing_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleSasPortal_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleScript_class.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleSearchConsole_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleSecretManager_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleSecurityCenter_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceConsumerManagement_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceControl_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceManagement_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceNetworking_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceUsage_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceUser_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleSheets_class.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleSiteVerification_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSlides_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSourceRepo_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSpanner_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSpectrum_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSpeech_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSqlAdmin_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleStorage_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleStorageTransfer_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleStreetViewPublish_class.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSurveys_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTagManager_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTaskQueue_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTasks_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTesting_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTextToSpeech_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleToolResults_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTpu_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTranslate_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleUrlshortener_class.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleVault_class.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleVerifiedAccess_class.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleVideoIntelligence_class.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleWebFonts_class.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleWebSecurityScanner_class.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleWebmasters_class.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleYoutube_class.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleYoutubeAnalytics_class.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleYoutubeReporting_class.h"
#include "bindings/google/gapis19/QZ.Connection.GooglePeople_class.h"
#include "platform/ide/registry.h"

namespace qz::design {

// Each class comes from its binding's class header, which declares ServiceClass() alone: the typed
// bindings of 173 services would cost this unit minutes and gigabytes of compiler memory.
void RegisterGoogleComponents() {
  ide::RegisterComponents("QZ Connection", {
    &google::abusiveexperiencereport::ServiceClass(),
    &google::acceleratedmobilepageurl::ServiceClass(),
    &google::accessapproval::ServiceClass(),
    &google::accesscontextmanager::ServiceClass(),
    &google::adexchangebuyer::ServiceClass(),
    &google::adexchangebuyer2::ServiceClass(),
    &google::adexchangeseller::ServiceClass(),
    &google::adexperiencereport::ServiceClass(),
    &google::admin::ServiceClass(),
    &google::admob::ServiceClass(),
    &google::adsense::ServiceClass(),
    &google::adsensehost::ServiceClass(),
    &google::alertcenter::ServiceClass(),
    &google::analytics::ServiceClass(),
    &google::analyticsreporting::ServiceClass(),
    &google::androiddeviceprovisioning::ServiceClass(),
    &google::androidenterprise::ServiceClass(),
    &google::androidmanagement::ServiceClass(),
    &google::androidpublisher::ServiceClass(),
    &google::appengine::ServiceClass(),
    &google::appsactivity::ServiceClass(),
    &google::appstate::ServiceClass(),
    &google::bigquery::ServiceClass(),
    &google::bigqueryconnection::ServiceClass(),
    &google::bigquerydatatransfer::ServiceClass(),
    &google::bigqueryreservation::ServiceClass(),
    &google::bigtableadmin::ServiceClass(),
    &google::binaryauthorization::ServiceClass(),
    &google::blogger::ServiceClass(),
    &google::books::ServiceClass(),
    &google::calendars::ServiceClass(),
    &google::chat::ServiceClass(),
    &google::civicinfo::ServiceClass(),
    &google::classroom::ServiceClass(),
    &google::cloudasset::ServiceClass(),
    &google::cloudbilling::ServiceClass(),
    &google::cloudbuild::ServiceClass(),
    &google::clouddebugger::ServiceClass(),
    &google::clouderrorreporting::ServiceClass(),
    &google::cloudfunctions::ServiceClass(),
    &google::cloudidentity::ServiceClass(),
    &google::cloudiot::ServiceClass(),
    &google::cloudkms::ServiceClass(),
    &google::cloudprofiler::ServiceClass(),
    &google::cloudresourcemanager::ServiceClass(),
    &google::cloudscheduler::ServiceClass(),
    &google::cloudsearch::ServiceClass(),
    &google::cloudshell::ServiceClass(),
    &google::cloudtasks::ServiceClass(),
    &google::cloudtrace::ServiceClass(),
    &google::clouduseraccounts::ServiceClass(),
    &google::composer::ServiceClass(),
    &google::container::ServiceClass(),
    &google::containeranalysis::ServiceClass(),
    &google::customsearch::ServiceClass(),
    &google::datacatalog::ServiceClass(),
    &google::dataflow::ServiceClass(),
    &google::dataproc::ServiceClass(),
    &google::datastore::ServiceClass(),
    &google::deploymentmanager::ServiceClass(),
    &google::dialogflow::ServiceClass(),
    &google::digitalassetlinks::ServiceClass(),
    &google::discovery::ServiceClass(),
    &google::dlp::ServiceClass(),
    &google::dns::ServiceClass(),
    &google::docs::ServiceClass(),
    &google::domainsrdap::ServiceClass(),
    &google::doubleclickbidmanager::ServiceClass(),
    &google::doubleclicksearch::ServiceClass(),
    &google::drive::ServiceClass(),
    &google::driveactivity::ServiceClass(),
    &google::factchecktools::ServiceClass(),
    &google::fcm::ServiceClass(),
    &google::file::ServiceClass(),
    &google::firebase::ServiceClass(),
    &google::firebasedynamiclinks::ServiceClass(),
    &google::firebaseremoteconfig::ServiceClass(),
    &google::firebaserules::ServiceClass(),
    &google::firestore::ServiceClass(),
    &google::fitness::ServiceClass(),
    &google::fusiontables::ServiceClass(),
    &google::games::ServiceClass(),
    &google::gamesconfiguration::ServiceClass(),
    &google::gamesmanagement::ServiceClass(),
    &google::genomics::ServiceClass(),
    &google::groupsmigration::ServiceClass(),
    &google::groupssettings::ServiceClass(),
    &google::healthcare::ServiceClass(),
    &google::homegraph::ServiceClass(),
    &google::iam::ServiceClass(),
    &google::iamcredentials::ServiceClass(),
    &google::iap::ServiceClass(),
    &google::identitytoolkit::ServiceClass(),
    &google::indexing::ServiceClass(),
    &google::kgsearch::ServiceClass(),
    &google::language::ServiceClass(),
    &google::libraryagent::ServiceClass(),
    &google::licensing::ServiceClass(),
    &google::lifesciences::ServiceClass(),
    &google::logging::ServiceClass(),
    &google::mail::ServiceClass(),
    &google::managedidentities::ServiceClass(),
    &google::manufacturers::ServiceClass(),
    &google::memcache::ServiceClass(),
    &google::mirror::ServiceClass(),
    &google::ml::ServiceClass(),
    &google::monitoring::ServiceClass(),
    &google::networkmanagement::ServiceClass(),
    &google::oauth2::ServiceClass(),
    &google::osconfig::ServiceClass(),
    &google::oslogin::ServiceClass(),
    &google::pagespeedonline::ServiceClass(),
    &google::partners::ServiceClass(),
    &google::people::ServiceClass(),
    &google::playcustomapp::ServiceClass(),
    &google::plusdomains::ServiceClass(),
    &google::policytroubleshooter::ServiceClass(),
    &google::poly::ServiceClass(),
    &google::prediction::ServiceClass(),
    &google::prodttsasportal::ServiceClass(),
    &google::proximitybeacon::ServiceClass(),
    &google::pubsub::ServiceClass(),
    &google::recommender::ServiceClass(),
    &google::redis::ServiceClass(),
    &google::remotebuildexecution::ServiceClass(),
    &google::replicapool::ServiceClass(),
    &google::replicapoolupdater::ServiceClass(),
    &google::reseller::ServiceClass(),
    &google::resourceviews::ServiceClass(),
    &google::run::ServiceClass(),
    &google::runtimeconfig::ServiceClass(),
    &google::safebrowsing::ServiceClass(),
    &google::sasportal::ServiceClass(),
    &google::script::ServiceClass(),
    &google::searchconsole::ServiceClass(),
    &google::secretmanager::ServiceClass(),
    &google::securitycenter::ServiceClass(),
    &google::serviceconsumermanagement::ServiceClass(),
    &google::servicecontrol::ServiceClass(),
    &google::servicemanagement::ServiceClass(),
    &google::servicenetworking::ServiceClass(),
    &google::serviceusage::ServiceClass(),
    &google::serviceuser::ServiceClass(),
    &google::sheets::ServiceClass(),
    &google::siteverification::ServiceClass(),
    &google::slides::ServiceClass(),
    &google::sourcerepo::ServiceClass(),
    &google::spanner::ServiceClass(),
    &google::spectrum::ServiceClass(),
    &google::speech::ServiceClass(),
    &google::sqladmin::ServiceClass(),
    &google::storage::ServiceClass(),
    &google::storagetransfer::ServiceClass(),
    &google::streetviewpublish::ServiceClass(),
    &google::surveys::ServiceClass(),
    &google::tagmanager::ServiceClass(),
    &google::taskqueue::ServiceClass(),
    &google::tasks::ServiceClass(),
    &google::testing::ServiceClass(),
    &google::texttospeech::ServiceClass(),
    &google::toolresults::ServiceClass(),
    &google::tpu::ServiceClass(),
    &google::translate::ServiceClass(),
    &google::urlshortener::ServiceClass(),
    &google::vault::ServiceClass(),
    &google::verifiedaccess::ServiceClass(),
    &google::videointelligence::ServiceClass(),
    &google::webfonts::ServiceClass(),
    &google::webmasters::ServiceClass(),
    &google::websecurityscanner::ServiceClass(),
    &google::youtube::ServiceClass(),
    &google::youtubeanalytics::ServiceClass(),
    &google::youtubereporting::ServiceClass(),
  });
  ide::ForceDemandLoadState(ide::TDemandLoadState::dlOnDemand);
}

}  // namespace qz::design
