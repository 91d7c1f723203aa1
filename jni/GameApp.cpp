#include "jni/GameApp.h"

#include "PictureSizes.h"
#include "Policy.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

void GameApp::prefetchFirstScreen(int width, int height) {
    Size window{static_cast<float>(width), static_cast<float>(height)};
    // The size comes from the caller, as the director has no view to ask yet.
    TextureCache::shared().prefetch(Policy::pictures(window), Director::showsHighDetail(window));
}

bool GameApp::applicationDidFinishLaunching() {
    // A picture being written when the game was killed left its temporary file (the settings and
    // the kept shaders clear their own).
    AtomicFile::removeLeftoversEndingIn(FileUtils::writablePath(), ".png");
    // A missing or broken picture still takes its place and its taps, so the game stays playable.
    TextureCache::shared().setPlaceholderSizes([](const std::string& file, int scale) {
        TextureCache::PixelSize size;
        PictureSizes::find(file, scale, size.width, size.height);
        return size;
    });
    Director& director = Director::shared();
    director.setOpenGLView(&GLView::shared());
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(Policy::scene());
    TextureCache::shared().dropPrefetched();
    UserDefault& settings = UserDefault::shared();
    if (!settings.getBoolForKey("firstLaunchDone")) settings.setBoolForKey("firstLaunchDone", true);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    away_ = true;
    Director::shared().stopAnimation();
    AudioEngine::shared().pauseBackgroundMusic();
    AudioEngine::shared().pauseAllEffects();
    // Nothing may be lost if the system ends us while we are away.
    UserDefault::shared().flushIfDirty();
}

void GameApp::applicationWillEnterForeground() {
    away_ = false;
    Director::shared().startAnimation();
    applyMusicSwitch();
    AudioEngine::shared().resumeAllEffects();
}

void GameApp::applyMusicSwitch() {
    // Away, nothing sounds; the switch is read again on the way back.
    if (away_) return;
    AudioEngine& audio = AudioEngine::shared();
    if (UserDefault::shared().getBoolForKey("isMuteOnOff", false)) {
        audio.pauseBackgroundMusic();
        return;
    }
    audio.resumeBackgroundMusic();
    // Music that was off since the start never began: the game has one track, past the notice.
    if (!audio.isBackgroundMusicPlaying() && !noticeShows()) audio.playBackgroundMusic("Sounds/In_game_bg.mp3", true);
}

bool GameApp::noticeShows() {
    Scene* scene = Director::shared().runningScene();
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) scene = t->inScene();
    return scene && !scene->children().empty() && dynamic_cast<Policy*>(scene->children().front().get());
}
