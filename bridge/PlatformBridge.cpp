// The bridge arrives with the host message work.
namespace bridge_placeholder {}
