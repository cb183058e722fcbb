#include "design/registration/QZ.Design.Connection.GoogleRegister.h"

#include "bindings/google/gapis01/QZ.Connection.GoogleAbusiveExperienceReport.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAcceleratedMobilePageUrl.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAccessApproval.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAccessContextManager.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeBuyer.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeBuyer2.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExchangeSeller.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdExperienceReport.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdMob.h"
#include "bindings/google/gapis01/QZ.Connection.GoogleAdmin.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAdSense.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAdSenseHost.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAlertCenter.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAnalytics.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAnalyticsReporting.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidDeviceProvisioning.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidEnterprise.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidManagement.h"
#include "bindings/google/gapis02/QZ.Connection.GoogleAndroidPublisher.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleAppEngine.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleAppState.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleAppsActivity.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQuery.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQueryConnection.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQueryDataTransfer.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigQueryReservation.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBigTableAdmin.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBinaryAuthorization.h"
#include "bindings/google/gapis03/QZ.Connection.GoogleBlogger.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleBooks.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCalendars.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleChat.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCivicInfo.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleClassroom.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudAsset.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudBilling.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudBuild.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudDebugger.h"
#include "bindings/google/gapis04/QZ.Connection.GoogleCloudErrorReporting.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudFunctions.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudIot.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudResourceManager.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudScheduler.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudSearch.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudShell.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudTasks.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudidentity.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudkms.h"
#include "bindings/google/gapis05/QZ.Connection.GoogleCloudprofiler.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleCloudTrace.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleCloudUserAccounts.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleComposer.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleContainer.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleContainerAnalysis.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleCustomSearch.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleDataCatalog.h"
#include "bindings/google/gapis06/QZ.Connection.GoogleDataFlow.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDataProc.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDataStore.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDeployMentmanager.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDialogFlow.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDigitalAssetLinks.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDiscovery.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDlp.h"
#include "bindings/google/gapis07/QZ.Connection.GoogleDns.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDocs.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDomainsrdap.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDoubleClickBidManager.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDoubleClickSearch.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDriveActivity.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFactCheckTools.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFcm.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFile.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleFirebase.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFireBaseDynamicLinks.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFireBaseRemoteConfig.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFirebaseRules.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFirestore.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFitness.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFusionTables.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGames.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGamesConfiguration.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGamesManagement.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGenomics.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleGroupsMigration.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleGroupsSettings.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleHealthcare.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleHomeGraph.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIam.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIamcredentials.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIap.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIdentityToolKit.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleIndexing.h"
#include "bindings/google/gapis10/QZ.Connection.GoogleKgSearch.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLanguage.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLibraryAgent.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLicensing.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLifeSciences.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleLogging.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleMail.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleManagedIdentities.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleManufacturers.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleMemCache.h"
#include "bindings/google/gapis11/QZ.Connection.GoogleMirror.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleML.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleMonitoring.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleNetworkManagement.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleOAuth2.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleOsConfig.h"
#include "bindings/google/gapis12/QZ.Connection.GoogleOsLogin.h"
#include "bindings/google/gapis12/QZ.Connection.GooglePageSpeedOnline.h"
#include "bindings/google/gapis12/QZ.Connection.GooglePartners.h"
#include "bindings/google/gapis12/QZ.Connection.GooglePlayCustomApp.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePlusDomains.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePolicyTroubleshooter.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePoly.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePrediction.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleProdTtSasPortal.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleProximityBeacon.h"
#include "bindings/google/gapis13/QZ.Connection.GooglePubSub.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleRecommender.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleRedis.h"
#include "bindings/google/gapis13/QZ.Connection.GoogleRemoteBuildExecution.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleReplicaPool.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleReplicaPoolUpdater.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleReseller.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleResourceViews.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleRun.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleRuntimeConfig.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleSafeBrowsing.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleSasPortal.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleScript.h"
#include "bindings/google/gapis14/QZ.Connection.GoogleSearchConsole.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleSecretManager.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleSecurityCenter.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceConsumerManagement.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceControl.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceManagement.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceNetworking.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceUsage.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleServiceUser.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleSheets.h"
#include "bindings/google/gapis15/QZ.Connection.GoogleSiteVerification.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSlides.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSourceRepo.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSpanner.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSpectrum.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSpeech.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSqlAdmin.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleStorage.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleStorageTransfer.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleStreetViewPublish.h"
#include "bindings/google/gapis16/QZ.Connection.GoogleSurveys.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTagManager.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTaskQueue.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTasks.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTesting.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTextToSpeech.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleToolResults.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTpu.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTranslate.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleUrlshortener.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleVault.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleVerifiedAccess.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleVideoIntelligence.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleWebFonts.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleWebSecurityScanner.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleWebmasters.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleYoutube.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleYoutubeAnalytics.h"
#include "bindings/google/gapis18/QZ.Connection.GoogleYoutubeReporting.h"
#include "bindings/google/gapis19/QZ.Connection.GooglePeople.h"
#include "platform/ide/registry.h"

namespace qz::design {

void RegisterGoogleComponents() {
  ide::RegisterComponents("QZ Connection", {
    &google::abusiveexperiencereport::TQZGAbusiveExperienceReport::StaticClass(),
    &google::acceleratedmobilepageurl::TQZGAcceleratedMobilePageUrl::StaticClass(),
    &google::accessapproval::TQZGAccessApproval::StaticClass(),
    &google::accesscontextmanager::TQZGAccessContextManager::StaticClass(),
    &google::adexchangebuyer::TQZGAdExchangeBuyer::StaticClass(),
    &google::adexchangebuyer2::TQZGAdExchangeBuyer2::StaticClass(),
    &google::adexchangeseller::TQZGAdExchangeSeller::StaticClass(),
    &google::adexperiencereport::TQZGAdExperienceReport::StaticClass(),
    &google::admin::TQZGAdmin::StaticClass(),
    &google::admob::TQZGAdMob::StaticClass(),
    &google::adsense::TQZGAdSense::StaticClass(),
    &google::adsensehost::TQZGAdSenseHost::StaticClass(),
    &google::alertcenter::TQZGAlertCenter::StaticClass(),
    &google::analytics::TQZGAnalytics::StaticClass(),
    &google::analyticsreporting::TQZGAnalyticsReporting::StaticClass(),
    &google::androiddeviceprovisioning::TQZGAndroidDeviceProvisioning::StaticClass(),
    &google::androidenterprise::TQZGAndroidEnterprise::StaticClass(),
    &google::androidmanagement::TQZGAndroidManagement::StaticClass(),
    &google::androidpublisher::TQZGAndroidPublisher::StaticClass(),
    &google::appengine::TQZGAppEngine::StaticClass(),
    &google::appsactivity::TQZGAppsActivity::StaticClass(),
    &google::appstate::TQZGAppState::StaticClass(),
    &google::bigquery::TQZGBigQuery::StaticClass(),
    &google::bigqueryconnection::TQZGBigQueryConnection::StaticClass(),
    &google::bigquerydatatransfer::TQZGBigQueryDataTransfer::StaticClass(),
    &google::bigqueryreservation::TQZGBigQueryReservation::StaticClass(),
    &google::bigtableadmin::TQZGBigTableAdmin::StaticClass(),
    &google::binaryauthorization::TQZGBinaryAuthorization::StaticClass(),
    &google::blogger::TQZGBlogger::StaticClass(),
    &google::books::TQZGBooks::StaticClass(),
    &google::calendars::TQZGCalendars::StaticClass(),
    &google::chat::TQZGChat::StaticClass(),
    &google::civicinfo::TQZGCivicInfo::StaticClass(),
    &google::classroom::TQZGClassroom::StaticClass(),
    &google::cloudasset::TQZGCloudAsset::StaticClass(),
    &google::cloudbilling::TQZGCloudBilling::StaticClass(),
    &google::cloudbuild::TQZGCloudBuild::StaticClass(),
    &google::clouddebugger::TQZGCloudDebugger::StaticClass(),
    &google::clouderrorreporting::TQZGCloudErrorReporting::StaticClass(),
    &google::cloudfunctions::TQZGCloudFunctions::StaticClass(),
    &google::cloudidentity::TQZGCloudidentity::StaticClass(),
    &google::cloudiot::TQZGCloudIot::StaticClass(),
    &google::cloudkms::TQZGCloudkms::StaticClass(),
    &google::cloudprofiler::TQZGCloudprofiler::StaticClass(),
    &google::cloudresourcemanager::TQZGCloudResourceManager::StaticClass(),
    &google::cloudscheduler::TQZGCloudScheduler::StaticClass(),
    &google::cloudsearch::TQZGCloudSearch::StaticClass(),
    &google::cloudshell::TQZGCloudShell::StaticClass(),
    &google::cloudtasks::TQZGCloudTasks::StaticClass(),
    &google::cloudtrace::TQZGCloudTrace::StaticClass(),
    &google::clouduseraccounts::TQZGCloudUserAccounts::StaticClass(),
    &google::composer::TQZGComposer::StaticClass(),
    &google::container::TQZGContainer::StaticClass(),
    &google::containeranalysis::TQZGContainerAnalysis::StaticClass(),
    &google::customsearch::TQZGCustomSearch::StaticClass(),
    &google::datacatalog::TQZGDataCatalog::StaticClass(),
    &google::dataflow::TQZGDataFlow::StaticClass(),
    &google::dataproc::TQZGDataProc::StaticClass(),
    &google::datastore::TQZGDataStore::StaticClass(),
    &google::deploymentmanager::TQZGDeployMentmanager::StaticClass(),
    &google::dialogflow::TQZGDialogFlow::StaticClass(),
    &google::digitalassetlinks::TQZGDigitalAssetLinks::StaticClass(),
    &google::discovery::TQZGDiscovery::StaticClass(),
    &google::dlp::TQZGDlp::StaticClass(),
    &google::dns::TQZGDns::StaticClass(),
    &google::docs::TQZGDocs::StaticClass(),
    &google::domainsrdap::TQZGDomainsrdap::StaticClass(),
    &google::doubleclickbidmanager::TQZGDoubleClickBidManager::StaticClass(),
    &google::doubleclicksearch::TQZGDoubleClickSearch::StaticClass(),
    &google::drive::TQZGDrive::StaticClass(),
    &google::driveactivity::TQZGDriveActivity::StaticClass(),
    &google::factchecktools::TQZGFactCheckTools::StaticClass(),
    &google::fcm::TQZGFcm::StaticClass(),
    &google::file::TQZGFile::StaticClass(),
    &google::firebase::TQZGFirebase::StaticClass(),
    &google::firebasedynamiclinks::TQZGFireBaseDynamicLinks::StaticClass(),
    &google::firebaseremoteconfig::TQZGFireBaseRemoteConfig::StaticClass(),
    &google::firebaserules::TQZGFirebaseRules::StaticClass(),
    &google::firestore::TQZGFirestore::StaticClass(),
    &google::fitness::TQZGFitness::StaticClass(),
    &google::fusiontables::TQZGFusionTables::StaticClass(),
    &google::games::TQZGGames::StaticClass(),
    &google::gamesconfiguration::TQZGGamesConfiguration::StaticClass(),
    &google::gamesmanagement::TQZGGamesManagement::StaticClass(),
    &google::genomics::TQZGGenomics::StaticClass(),
    &google::groupsmigration::TQZGGroupsMigration::StaticClass(),
    &google::groupssettings::TQZGGroupsSettings::StaticClass(),
    &google::healthcare::TQZGHealthcare::StaticClass(),
    &google::homegraph::TQZGHomeGraph::StaticClass(),
    &google::iam::TQZGIam::StaticClass(),
    &google::iamcredentials::TQZGIamcredentials::StaticClass(),
    &google::iap::TQZGIap::StaticClass(),
    &google::identitytoolkit::TQZGIdentityToolKit::StaticClass(),
    &google::indexing::TQZGIndexing::StaticClass(),
    &google::kgsearch::TQZGKgSearch::StaticClass(),
    &google::language::TQZGLanguage::StaticClass(),
    &google::libraryagent::TQZGLibraryAgent::StaticClass(),
    &google::licensing::TQZGLicensing::StaticClass(),
    &google::lifesciences::TQZGLifeSciences::StaticClass(),
    &google::logging::TQZGLogging::StaticClass(),
    &google::mail::TQZGMail::StaticClass(),
    &google::managedidentities::TQZGManagedIdentities::StaticClass(),
    &google::manufacturers::TQZGManufacturers::StaticClass(),
    &google::memcache::TQZGMemCache::StaticClass(),
    &google::mirror::TQZGMirror::StaticClass(),
    &google::ml::TQZGML::StaticClass(),
    &google::monitoring::TQZGMonitoring::StaticClass(),
    &google::networkmanagement::TQZGNetworkManagement::StaticClass(),
    &google::oauth2::TQZGOAuth2::StaticClass(),
    &google::osconfig::TQZGOsConfig::StaticClass(),
    &google::oslogin::TQZGOsLogin::StaticClass(),
    &google::pagespeedonline::TQZGPageSpeedOnline::StaticClass(),
    &google::partners::TQZGPartners::StaticClass(),
    &google::people::TQZGPeople::StaticClass(),
    &google::playcustomapp::TQZGPlayCustomApp::StaticClass(),
    &google::plusdomains::TQZGPlusDomains::StaticClass(),
    &google::policytroubleshooter::TQZGPolicyTroubleshooter::StaticClass(),
    &google::poly::TQZGPoly::StaticClass(),
    &google::prediction::TQZGPrediction::StaticClass(),
    &google::prodttsasportal::TQZGProdTtSasPortal::StaticClass(),
    &google::proximitybeacon::TQZGProximityBeacon::StaticClass(),
    &google::pubsub::TQZGPubSub::StaticClass(),
    &google::recommender::TQZGRecommender::StaticClass(),
    &google::redis::TQZGRedis::StaticClass(),
    &google::remotebuildexecution::TQZGRemoteBuildExecution::StaticClass(),
    &google::replicapool::TQZGReplicaPool::StaticClass(),
    &google::replicapoolupdater::TQZGReplicaPoolUpdater::StaticClass(),
    &google::reseller::TQZGReseller::StaticClass(),
    &google::resourceviews::TQZGResourceViews::StaticClass(),
    &google::run::TQZGRun::StaticClass(),
    &google::runtimeconfig::TQZGRuntimeConfig::StaticClass(),
    &google::safebrowsing::TQZGSafeBrowsing::StaticClass(),
    &google::sasportal::TQZGSasPortal::StaticClass(),
    &google::script::TQZGScript::StaticClass(),
    &google::searchconsole::TQZGSearchConsole::StaticClass(),
    &google::secretmanager::TQZGSecretManager::StaticClass(),
    &google::securitycenter::TQZGSecurityCenter::StaticClass(),
    &google::serviceconsumermanagement::TQZGServiceConsumerManagement::StaticClass(),
    &google::servicecontrol::TQZGServiceControl::StaticClass(),
    &google::servicemanagement::TQZGServiceManagement::StaticClass(),
    &google::servicenetworking::TQZGServiceNetworking::StaticClass(),
    &google::serviceusage::TQZGServiceUsage::StaticClass(),
    &google::serviceuser::TQZGServiceUser::StaticClass(),
    &google::sheets::TQZGSheets::StaticClass(),
    &google::siteverification::TQZGSiteVerification::StaticClass(),
    &google::slides::TQZGSlides::StaticClass(),
    &google::sourcerepo::TQZGSourceRepo::StaticClass(),
    &google::spanner::TQZGSpanner::StaticClass(),
    &google::spectrum::TQZGSpectrum::StaticClass(),
    &google::speech::TQZGSpeech::StaticClass(),
    &google::sqladmin::TQZGSqlAdmin::StaticClass(),
    &google::storage::TQZGStorage::StaticClass(),
    &google::storagetransfer::TQZGStorageTransfer::StaticClass(),
    &google::streetviewpublish::TQZGStreetViewPublish::StaticClass(),
    &google::surveys::TQZGSurveys::StaticClass(),
    &google::tagmanager::TQZGTagManager::StaticClass(),
    &google::taskqueue::TQZGTaskQueue::StaticClass(),
    &google::tasks::TQZGTasks::StaticClass(),
    &google::testing::TQZGTesting::StaticClass(),
    &google::texttospeech::TQZGTextToSpeech::StaticClass(),
    &google::toolresults::TQZGToolResults::StaticClass(),
    &google::tpu::TQZGTpu::StaticClass(),
    &google::translate::TQZGTranslate::StaticClass(),
    &google::urlshortener::TQZGUrlshortener::StaticClass(),
    &google::vault::TQZGVault::StaticClass(),
    &google::verifiedaccess::TQZGVerifiedAccess::StaticClass(),
    &google::videointelligence::TQZGVideoIntelligence::StaticClass(),
    &google::webfonts::TQZGWebFonts::StaticClass(),
    &google::webmasters::TQZGWebmasters::StaticClass(),
    &google::websecurityscanner::TQZGWebSecurityScanner::StaticClass(),
    &google::youtube::TQZGYoutube::StaticClass(),
    &google::youtubeanalytics::TQZGYoutubeAnalytics::StaticClass(),
    &google::youtubereporting::TQZGYoutubeReporting::StaticClass(),
  });
  ide::ForceDemandLoadState(ide::TDemandLoadState::dlOnDemand);
}

}  // namespace qz::design
