/*
 * Checks how objects bound by type reach the components that ask for them. Activating a scene lets
 * its installers bind into the scene's container and then passes that container to each
 * component's Inject, before OnCreate. A type the scene does not bind is looked for in the
 * project's container, and a scene binding hides a project one of the same type.
 */
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/Installer.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class Service : public Component {
    HOG_COMPONENT(Service)
};

class ProjectWide {
public:
    int Value = 7;
};

// Reads both containers in its injection step and checks they arrived before creation.
class Client : public Component {
    HOG_COMPONENT(Client)
public:
    Service* FromScene = nullptr;
    ProjectWide* FromProject = nullptr;
    bool InjectedBeforeCreate = false;
    void Inject(Container& container) override {
        FromScene = container.TryResolve<Service>();
        FromProject = container.TryResolve<ProjectWide>();
    }
    // Notes what had arrived at this moment; had injection come later, the flag would stay false
    // even with FromScene filled in.
    void OnCreate() override { InjectedBeforeCreate = FromScene != nullptr; }
};

class SceneInstaller : public Installer {
    HOG_COMPONENT(SceneInstaller)
public:
    void InstallBindings(Container& container) override {
        // The service is looked for in the scene the installer itself lives in.
        container.BindFromScene<Service>(GetGameObject().GetScene());
    }
};

using Injection = test::EngineFixture;

TEST_F(Injection, SceneBindingsComeFromTheInstallerAndFallBackToTheProject) {
    ProjectWide project;
    engine->ProjectContainer().Bind(&project);

    Scene& scene = engine->NewScene("Test");
    // The client is created first, the installer and the bound service after it.
    Client& client = scene.CreateObject("Client").AddComponent<Client>();
    scene.CreateObject("Installer").AddComponent<SceneInstaller>();
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    Service& service = hidden.AddComponent<Service>();
    // Injection happens in here, when all objects exist, which is why the client may be created
    // before the installer and the service.
    engine->ActivateScene(scene);

    EXPECT_EQ(client.FromScene, &service) << "in-scene bindings find inactive objects";
    EXPECT_EQ(client.FromProject, &project);
    EXPECT_TRUE(client.InjectedBeforeCreate);
}

TEST_F(Injection, ResolveNamesTheMissingType) {
    Container container;
    // Caught by hand because the message is checked as well as the throw; FAIL covers the case of
    // no throw at all.
    try {
        container.Resolve<Service>();
        FAIL() << "resolving an unbound type must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "container: nothing bound for Service");
    }
}

TEST_F(Injection, SceneBindingShadowsTheProjectBinding) {
    // These services belong to no object, which is enough here, as only their addresses are
    // compared.
    Service projectService, sceneService;
    Container project;
    project.Bind(&projectService);
    // The scene's container refers to the project's as its parent, so the parent is declared first
    // and destroyed last.
    Container scene(&project);
    EXPECT_EQ(scene.TryResolve<Service>(), &projectService);
    scene.Bind(&sceneService);
    EXPECT_EQ(scene.TryResolve<Service>(), &sceneService);
}

} // namespace
} // namespace hog
