#pragma once
// A drug database for tests: answers with the HTML it is given (empty: the call fails) and
// remembers what it was asked. Installed for the lifetime of the object.
#include <memory>

#include "medication/info/drugdatabase.h"

namespace medtest {

class FakeDrugDatabase {
 public:
  struct State {
    QString html;
    QStringList productsAsked;
    QList<QStringList> interactionsAsked;
  };

  FakeDrugDatabase() : state_(std::make_shared<State>()) {
    previous_ = drugdatabase::Install(std::make_unique<Impl>(state_));
  }
  ~FakeDrugDatabase() { drugdatabase::Install(std::move(previous_)); }
  FakeDrugDatabase(const FakeDrugDatabase&) = delete;
  FakeDrugDatabase& operator=(const FakeDrugDatabase&) = delete;

  void Answer(const QString& html) { state_->html = html; }
  const State& Asked() const { return *state_; }

 private:
  class Impl final : public drugdatabase::DrugDatabase {
   public:
    explicit Impl(std::shared_ptr<State> state) : state_(std::move(state)) {}
    QString ProductInformation(const QString& productCode) override {
      state_->productsAsked << productCode;
      return state_->html;
    }
    QString Interactions(const QStringList& productCodes) override {
      state_->interactionsAsked << productCodes;
      return state_->html;
    }

   private:
    std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_;
  std::unique_ptr<drugdatabase::DrugDatabase> previous_;
};

}  // namespace medtest
