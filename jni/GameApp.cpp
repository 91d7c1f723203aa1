namespace game_placeholder {}
